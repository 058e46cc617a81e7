/*
 * Binds the designer's text to the content field named Description through reflection.
 */
#include "items/ItemDescription.h"

#include "engine/content/Reflection.h"

namespace Varkon::Items {

void ItemDescription::Reflect(engine::Fields<ItemDescription>& f) { f.Field("Description", &ItemDescription::Description); }

}  // namespace Varkon::Items
