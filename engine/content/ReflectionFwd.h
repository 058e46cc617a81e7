#pragma once

// What a header needs to declare a class's designer fields:
//
//   #include "engine/content/ReflectionFwd.h"
//   class Crate : public engine::Behaviour {
//   public:
//       static void Reflect(engine::Fields<Crate>& f);  // defined in Crate.cpp
//   };
//
// The definition lives in the class's .cpp, which includes engine/content/Reflection.h.

namespace engine {

template <class C>
class Fields;

}  // namespace engine
