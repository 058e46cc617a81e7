/*
 * Steps through a gun library's groups as one list, equipping an entry per button press or
 * EquipNext call. EntryCount and Entry must cover the same groups, because one wraps the index
 * that the other resolves.
 */
#include "game/CatalogueCycler.h"

#include "engine/content/Reflection.h"
#include "engine/input/Input.h"
#include "framework/actors/Player.h"
#include "framework/events/Utils.h"
#include "game/GunLibrary.h"

void CatalogueCycler::Reflect(engine::Fields<CatalogueCycler>& f) {
    f.Field("m_Library", &CatalogueCycler::m_Library)
        .Field("m_Button", &CatalogueCycler::m_Button)
        .State("m_NextIndex", &CatalogueCycler::m_NextIndex)
        .Method("EquipNext", &CatalogueCycler::EquipNext);
}

int CatalogueCycler::EntryCount() const {
    const GunLibrary* library = m_Library.Get();
    if (!library) return 0;
    return static_cast<int>(library->Rifles.size() + library->Pitons.size() + library->Grenades.size());
}

// The groups read as one list, in the panel's order.
const MEquipmentItem* CatalogueCycler::Entry(int index) const {
    const GunLibrary* library = m_Library.Get();
    if (!library || index < 0) return nullptr;
    for (const auto* group : {&library->Rifles, &library->Pitons, &library->Grenades}) {
        const int size = static_cast<int>(group->size());
        if (index < size) return &(*group)[static_cast<size_t>(index)];
        // With 3 rifles and 2 pitons, index 4 skips the rifles, becomes 1 and picks the second
        // piton.
        index -= size;
    }
    return nullptr;
}

const MEquipmentItem* CatalogueCycler::NextEntry() const {
    const int count = EntryCount();
    // Wrapped again here, since the library may hold fewer entries than when the index was stored.
    return count > 0 ? Entry(m_NextIndex % count) : nullptr;
}

void CatalogueCycler::EquipNext() {
    const Varkon::Player* player = Player();
    if (player && player->Pause.Active()) return;
    const MEquipmentItem* entry = NextEntry();
    if (!entry) return;
    // A found entry means the count is above zero, so the modulo is valid. The index moves before
    // the event, so listeners already see the following entry as next.
    m_NextIndex = (m_NextIndex + 1) % EntryCount();
    Utils::Equip.Invoke(*entry);
}

void CatalogueCycler::OnUpdate() {
    if (!m_Button.empty() && engine::Input::GetButtonDown(m_Button)) EquipNext();
}
