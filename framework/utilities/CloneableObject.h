#pragma once

namespace Varkon {

// Base of data records that are copied member by member (motion modules, item properties):
//     struct BobModule : CloneableObject<BobModule> { ... };
// References inside the record are shared by the copy, not duplicated.
template <class T>
class CloneableObject {
public:
    T GetMemberwiseClone() const { return static_cast<const T&>(*this); }
};

}  // namespace Varkon
