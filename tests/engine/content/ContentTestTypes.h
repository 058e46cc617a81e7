/*
 * Declares the components, records and assets that content tests load into, with a static Reflect
 * on each type tying string keys to members. Crate gathers the widest mix of fields; records nest
 * inside its lists, and its references and events can point at the other behaviours. Switch is the
 * receiving end of events: what is called on it goes as text into one static journal shared by its
 * instances. WeaponInfo and its subclasses cover inherited fields and a hook that runs after
 * loading. RegisterContentTestTypes ties the type names to the classes, so it has to run before
 * content naming them is loaded.
 */
#pragma once

// Components, records and assets that exercise every kind of designer field. Registered by
// RegisterContentTestTypes(); the fixture content lives in tests/fixtures/content/.

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/DesignerEvent.h"
#include "engine/content/Reflection.h"
#include "engine/content/ReorderableArray.h"
#include "engine/core/EnumValues.h"

namespace contenttest {

// The values run without a gap from 0 to 2, and the range tests quote those two ends in their
// expected error text.
enum class Mode { Idle = 0, Open = 1, Broken = 2 };
// Everything is -1, every bit set, which differs from A | B = 3. Both are accepted in content, but
// they load as different numbers.
enum class Flags : int { None = 0, A = 1, B = 2, Everything = -1 };

}  // namespace contenttest

// The values are listed by hand, so a new enumerator must be added here too before it counts as
// one of the enum's values.
template <>
struct engine::EnumValues<contenttest::Mode>
    : engine::EnumList<contenttest::Mode::Idle, contenttest::Mode::Open, contenttest::Mode::Broken> {};
// Lists only the single bits. With 1 and 2 declared, 3 is a valid combination and 4 is refused; -1
// is accepted without being listed.
template <>
struct engine::EnumValues<contenttest::Flags> : engine::EnumFlags<contenttest::Flags::A, contenttest::Flags::B> {};

namespace contenttest {

// A payload type defined by the test, standing in for the damage record.
struct HitInfo {
    float amount = 0.0f;
    std::string source;
};

using AudioClipList = engine::ReorderableArray<std::string>;

// The innermost record of Crate's deepest nesting: m_Swings holds SwingData, whose m_Sounds holds
// DelayedSound, whose m_Sound is this, with a list of its own in m_Clips.
struct SoundPlayer {
    AudioClipList m_Clips;
    float m_Volume = 1.0f;
    static void Reflect(engine::Fields<SoundPlayer>& f) {
        f.Field("m_Clips", &SoundPlayer::m_Clips);
        f.Field("m_Volume", &SoundPlayer::m_Volume);
    }
};

struct DelayedSound {
    float m_Delay = 0.25f;
    SoundPlayer m_Sound;
    static void Reflect(engine::Fields<DelayedSound>& f) {
        f.Field("m_Delay", &DelayedSound::m_Delay);
        f.Field("m_Sound", &DelayedSound::m_Sound);
    }
};

struct SwingData {
    std::string m_Name = "Swing";
    std::vector<DelayedSound> m_Sounds;
    engine::Ref<engine::GameObject> m_Trail;  // a reference inside a nested record
    static void Reflect(engine::Fields<SwingData>& f) {
        f.Field("m_Name", &SwingData::m_Name);
        f.Field("m_Sounds", &SwingData::m_Sounds);
        f.Field("m_Trail", &SwingData::m_Trail);
    }
};

// The target of wired events; records what was called.
class Switch : public engine::Behaviour {
public:
    // Null means nothing is recorded. The pointer doesn't own the vector, so a test must set it
    // back to null before its vector goes away, or the next Note() writes through a dangling
    // pointer.
    static inline std::vector<std::string>* journal = nullptr;

    // The methods cover a call without arguments and ones taking a bool, float, int, enum, string
    // and record, so argument passing can be checked for each kind.
    static void Reflect(engine::Fields<Switch>& f) {
        f.Field("m_Label", &Switch::m_Label);
        f.Method("Open", &Switch::Open);
        f.Method("Toggle", &Switch::Toggle);
        f.Method("AddDamage", &Switch::AddDamage);
        f.Method("SetLevel", &Switch::SetLevel);
        f.Method("SetMode", &Switch::SetMode);
        f.Method("Say", &Switch::Say);
        f.Method("Hit", &Switch::Hit);
    }

    void Open() { Note("Open"); }
    void Toggle(bool on) { Note(on ? "Toggle(true)" : "Toggle(false)"); }
    // Logs tenths as a whole number, which keeps float formatting out of the journal: 2.5 gives
    // "AddDamage(25)", and 1.25 gives 12 because the cast drops the fraction.
    void AddDamage(float amount) { Note("AddDamage(" + std::to_string(static_cast<int>(amount * 10)) + ")"); }
    void SetLevel(int level) { Note("SetLevel(" + std::to_string(level) + ")"); }
    // Writes the number rather than a name, so Mode::Broken reads "SetMode(2)".
    void SetMode(Mode mode) { Note("SetMode(" + std::to_string(static_cast<int>(mode)) + ")"); }
    void Say(const std::string& text) { Note("Say(" + text + ")"); }
    // Only the source reaches the journal; a test that cares about amount can't see it here.
    void Hit(const HitInfo& hit) { Note("Hit(" + hit.source + ")"); }

    std::string m_Label = "switch";

protected:
    // Creation and enabling go into the same journal as the calls, so their order relative to
    // wired events is visible.
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }

private:
    // An entry reads name:label.call. With GetName() returning "Door" and the default label,
    // Open() gives "Door:switch.Open". The label is read at the time of the call, so an entry also
    // shows whether m_Label had its loaded value by then.
    void Note(const std::string& what) {
        if (journal) journal->push_back(GetName() + ":" + m_Label + "." + what);
    }
};

// A second behaviour, for base-type and mixed-array references.
class Light : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Light>& f) { f.Field("m_Intensity", &Light::m_Intensity); }
    float m_Intensity = 1.0f;
};

class Projectile : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Projectile>& f) {
        f.Field("m_Speed", &Projectile::m_Speed);
        f.Field("m_Owner", &Projectile::m_Owner);
    }
    float m_Speed = 50.0f;
    engine::Ref<engine::GameObject> m_Owner;
};

// A component type that a file may name only through a forward declaration.
class Pickup;

class WeaponInfo : public engine::Asset {
public:
    static void Reflect(engine::Fields<WeaponInfo>& f) {
        f.Field("m_DisplayName", &WeaponInfo::m_DisplayName);
        f.Field("m_Weight", &WeaponInfo::m_Weight);
        // Pickup is only forward declared at this point, so its type name is passed as a string.
        // It must match the name RegisterContentTestTypes() gives that class.
        f.Field("m_Pickup", &WeaponInfo::m_Pickup, "Pickup");
        f.Field("m_Projectile", &WeaponInfo::m_Projectile);
    }
    virtual ~WeaponInfo() = default;
    std::string m_DisplayName = "Weapon";
    float m_Weight = 1.0f;
    engine::Ref<Pickup> m_Pickup;
    engine::Ref<Projectile> m_Projectile;
};

class GunInfo final : public WeaponInfo {
public:
    // Base adds WeaponInfo's fields, so a gun can also set keys such as m_DisplayName. Repair is
    // private, but can be named here because Reflect is a member.
    static void Reflect(engine::Fields<GunInfo>& f) {
        f.Base<WeaponInfo>();
        f.Field("m_MagazineSize", &GunInfo::m_MagazineSize);
        f.Field("m_FireModes", &GunInfo::m_FireModes);
        f.AfterLoad(&GunInfo::Repair);
    }
    int m_MagazineSize = 12;
    Flags m_FireModes = Flags::A;
    // Left out of Reflect, so content can't set it; it changes only when Repair() runs, which lets
    // a test count the runs.
    int m_RepairRuns = 0;

private:
    // Counts the run even when nothing needs mending, then raises a magazine size below 1 to 1: 0
    // and -5 both become 1, while 12 stays.
    void Repair() {
        ++m_RepairRuns;
        if (m_MagazineSize < 1) m_MagazineSize = 1;
    }
};

// A second concrete WeaponInfo without a hook, so a reference typed to the base has more than one
// subclass to resolve to.
class BowInfo final : public WeaponInfo {
public:
    static void Reflect(engine::Fields<BowInfo>& f) {
        f.Base<WeaponInfo>();
        f.Field("m_DrawTime", &BowInfo::m_DrawTime);
    }
    float m_DrawTime = 0.8f;
};

// Every kind of field, with constructor defaults the tests compare against.
class Crate : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Crate>& f) {
        f.Field("m_Mass", &Crate::m_Mass);
        f.Field("m_Health", &Crate::m_Health);
        f.Field("m_Breakable", &Crate::m_Breakable);
        f.Field("m_Label", &Crate::m_Label);
        f.Field("m_Mode", &Crate::m_Mode);
        f.Field("m_Flags", &Crate::m_Flags);
        f.Field("m_Layers", &Crate::m_Layers);
        f.Field("m_Tint", &Crate::m_Tint);
        f.Field("m_Offset", &Crate::m_Offset);
        f.Field("m_Size", &Crate::m_Size);
        f.Field("m_Tilt", &Crate::m_Tilt);
        f.Field("m_Falloff", &Crate::m_Falloff);
        f.Field("m_Fade", &Crate::m_Fade);
        f.Field("m_Weights", &Crate::m_Weights);
        f.Field("m_Swings", &Crate::m_Swings);
        f.Field("m_Lid", &Crate::m_Lid);
        f.Field("m_LidTransform", &Crate::m_LidTransform);
        f.Field("m_Switch", &Crate::m_Switch);
        f.Field("m_AnyBehaviour", &Crate::m_AnyBehaviour);
        f.Field("m_Behaviours", &Crate::m_Behaviours);
        f.Field("m_Info", &Crate::m_Info);
        f.Field("m_Projectile", &Crate::m_Projectile);
        f.Field("m_Outside", &Crate::m_Outside);
        f.Field("m_OnOpen", &Crate::m_OnOpen);
        f.Field("m_OnToggle", &Crate::m_OnToggle);
        f.Field("m_OnDamage", &Crate::m_OnDamage);
        f.Field("m_OnHit", &Crate::m_OnHit);
        // Changed at run time by Open(), and registered through State instead of Field like the
        // members above.
        f.State("m_Opened", &Crate::m_Opened);
        f.Method("Open", &Crate::Open);
    }

    void Open() { ++m_Opened; }

    // These initializers are what a test sees for a field that content doesn't set, so changing
    // one changes the expected results.
    float m_Mass = 10.0f;
    int m_Health = 100;
    bool m_Breakable = false;
    std::string m_Label = "crate";
    Mode m_Mode = Mode::Idle;
    Flags m_Flags = Flags::None;
    engine::LayerMask m_Layers = engine::LayerMask::DefaultQueries();
    engine::Color m_Tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec3 m_Offset{0.0f, 1.0f, 0.0f};
    engine::Vec2 m_Size{1.0f, 1.0f};
    engine::Quat m_Tilt;
    engine::Curve m_Falloff = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Gradient m_Fade;
    // Starts with two elements rather than empty, so a loaded list that was appended instead of
    // replaced would show by its length.
    std::vector<float> m_Weights{1.0f, 2.0f};
    std::vector<SwingData> m_Swings;
    engine::Ref<engine::GameObject> m_Lid;
    engine::Ref<engine::Transform> m_LidTransform;
    engine::Ref<Switch> m_Switch;
    engine::Ref<engine::Behaviour> m_AnyBehaviour;
    std::vector<engine::Ref<engine::Behaviour>> m_Behaviours;
    engine::Ref<WeaponInfo> m_Info;
    engine::Ref<Projectile> m_Projectile;
    engine::Ref<engine::GameObject> m_Outside;
    // The four argument types line up with Switch's Open, Toggle, AddDamage and Hit, so each event
    // has a method that can take its value.
    engine::DesignerEvent<> m_OnOpen;
    engine::DesignerEvent<bool> m_OnToggle;
    engine::DesignerEvent<float> m_OnDamage;
    engine::DesignerEvent<HitInfo> m_OnHit;
    int m_Opened = 0;
};

class Pickup : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<Pickup>& f) { f.Field("m_Count", &Pickup::m_Count); }
    int m_Count = 1;
};

// The plain records aren't registered, because they are reached as members of these types and not
// by name.
inline void RegisterContentTestTypes() {
    engine::RegisterType<Crate>("Crate");
    engine::RegisterType<Switch>("Switch");
    engine::RegisterType<Light>("Light");
    engine::RegisterType<Projectile>("Projectile");
    engine::RegisterType<Pickup>("Pickup");
    engine::RegisterType<WeaponInfo>("WeaponInfo");
    engine::RegisterType<GunInfo>("GunInfo");
    engine::RegisterType<BowInfo>("BowInfo");
}

// RANGE_FIXTURES_DIR has to be defined by the build as a string; without it this header doesn't
// compile.
inline std::string FixtureRoot() { return std::string(RANGE_FIXTURES_DIR) + "/content"; }

}  // namespace contenttest
