/*
 * Keeps a Bullet world in step with the engine's colliders and bodies and turns its contacts into
 * hooks. Registration and transform watchers mostly just note what changed, in dirty flags and
 * moved lists; Sync works through these in a fixed order. A collider has either a Bullet object of
 * its own or a place in its body's compound shape, and an object's user index and pointer lead
 * back to the proxy. Step syncs, applies forces, simulates, writes poses back, and collects all
 * reports before it delivers them, because hooks may change the world.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// btCollisionObject user index: what the user pointer points at.
constexpr int TagCollider = 1;
constexpr int TagBody = 2;

// The lower id goes into the upper half, so a pair has one key whichever way round it comes: ids 7
// and 3 give (3 << 32) | 7 in both orders. ReportExitsOf takes the key apart by the same layout.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Squared lengths are compared, so the origin and each basis row may be off by up to 1e-5.
// SyncCollider uses this to leave a compound child alone when its body merely carried it along and
// rounding shifted the local pose a little.
bool NearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int r = 0; r < 3; ++r) {
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
    }
    return true;
}

class LayerFilter final : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld& world) : m_World(world) {}
    // Bullet asks this when two boxes start to overlap and stores no pair on a refusal, so a later
    // change of layer or ignored pair takes effect only once an object is re-added (see Readd). A
    // filter callback replaces Bullet's own group and mask test, so the 1 and -1 given when adding
    // objects do not decide pairs here.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a && b && m_World.PairAllowed(a, b);
    }

private:
    const PhysicsWorld& m_World;
};

// One side of a candidate pair, as the filter sees it.
struct Side {
    const ColliderProxy* collider = nullptr;  // standalone collider
    const BodyProxy* body = nullptr;          // body it belongs to (or is)
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;
};

// Returns false for an object that carries neither tag; both filter tests then refuse the pair.
bool DescribeSide(const btCollisionObject* o, Side& side) {
    if (o->getUserIndex() == TagCollider) {
        auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
        side.collider = c;
        side.body = c->body;
        side.trigger = c->trigger;
        // A collider with its own object counts as Moving when it has a body, even a dynamic one,
        // since that object only follows the transform. PairAllowed then accepts it through the
        // trigger rule or a dynamic partner.
        side.motion = c->external ? c->externalMotion : (c->body ? Motion::Moving : Motion::Static);
        side.layer = c->collider->GetGameObject()->GetLayer();
        return true;
    }
    if (o->getUserIndex() == TagBody) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        side.body = b;
        // Kinematic bodies push but are not pushed, so they are Moving, and two of them make no
        // pair. The trigger flag stays false for a body's object, because its triggers are kept in
        // a separate list and not in the compound.
        side.motion = b->rigidbody->IsKinematic() ? Motion::Moving : Motion::Dynamic;
        side.layer = b->rigidbody->GetGameObject()->GetLayer();
        return true;
    }
    return false;
}

template <class F>
void ForEachColliderOf(const Side& s, F&& f) {
    // The collider is tested first because an attached one also has body set, and it must stand
    // for itself alone. A body's own object stands for all its solid children.
    if (s.collider) {
        f(s.collider->collider);
    } else if (s.body) {
        for (const ColliderProxy* c : s.body->children) f(c->collider);
    }
}

}  // namespace

PhysicsState& PhysicsState::Current() { return Context::Current().Get<PhysicsState>(); }

PhysicsWorld* PhysicsWorld::Get() { return PhysicsState::Current().world; }

PhysicsWorld::PhysicsWorld() : m_Settings(PhysicsState::Current().settings) {
    // Bullet's world keeps plain pointers to these four parts, and the dispatcher to the
    // configuration, so each is made before whatever refers to it and is owned here.
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Configuration.get());
    m_Filter = std::make_unique<LayerFilter>(*this);
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    // Static colliders sleep; code that moves one updates its box explicitly.
    m_World->setForceUpdateAllAabbs(false);
    m_AppliedGravity = m_Settings.gravity;
    m_World->setGravity(ToBullet(m_AppliedGravity));
    m_QueryObject.setCollisionShape(&m_QuerySphere);
    // Clearing or swapping a vector keeps its capacity, so after this reserve the per-step lists
    // allocate only when they outgrow the largest size reached so far.
    m_RayStack.reserve(128);
    m_Triggers.reserve(64);
    m_TriggersNow.reserve(64);
    m_Contacts.reserve(64);
    m_ContactsNow.reserve(64);
    m_Reports.reserve(64);
    m_MovedColliders.reserve(64);
    m_MovedBodies.reserve(64);
    // Makes this the world that Get returns for the current context. The destructor clears the
    // entry only if it still names this world.
    PhysicsState::Current().world = this;
}

// Takes everything out of Bullet's world without sending any exits. Objects leave while their
// proxies still exist, then the proxies go, then Bullet's parts.
PhysicsWorld::~PhysicsWorld() {
    for (auto& c : m_Colliders) {
        if (c->object && c->object->getBroadphaseHandle()) m_World->removeCollisionObject(c->object);
        // A collider can outlive the world; with the back pointer cleared, ProxyOf gives null for
        // it and does not lead to a freed proxy.
        c->collider->m_Proxy = nullptr;
    }
    for (auto& b : m_Bodies) {
        RemoveBodyFromWorld(*b);
        b->rigidbody->m_Proxy = nullptr;
    }
    m_Colliders.clear();
    m_Bodies.clear();
    // The reverse of the order of construction, so that no part is freed while another still
    // refers to it.
    m_World.reset();
    m_Solver.reset();
    m_Broadphase.reset();
    m_Dispatcher.reset();
    m_Configuration.reset();
    PhysicsWorld*& installed = PhysicsState::Current().world;
    if (installed == this) installed = nullptr;
}

// ---- registration ----------------------------------------------------------------------------

void ColliderProxy::TransformChanged(bool reparented) { world->Moved(*this, reparented); }
void BodyProxy::TransformChanged(bool reparented) { world->Moved(*this, reparented); }

// Reached from the transform watcher. The proxy is listed once however often its transform is
// written, so ten writes before a sync cost one update. Reparenting can put the collider under
// another body, so it asks for the attachment pass even when the proxy is already listed.
void PhysicsWorld::Moved(ColliderProxy& proxy, bool reparented) {
    if (reparented) m_AttachmentsDirty = true;
    if (proxy.moved) return;
    proxy.moved = true;
    m_MovedColliders.push_back(&proxy);
}

void PhysicsWorld::Moved(BodyProxy& proxy, bool reparented) {
    if (reparented) m_AttachmentsDirty = true;
    if (proxy.moved) return;
    proxy.moved = true;
    m_MovedBodies.push_back(&proxy);
}

// The moved list holds plain pointers, so a proxy must be taken off it before it is freed, or the
// next SyncTransforms would reach into dead memory. Unwatching comes first, so that no further
// transform write can list the proxy again.
void PhysicsWorld::Forget(ColliderProxy& proxy) {
    proxy.Unwatch();
    if (!proxy.moved) return;
    auto it = std::find(m_MovedColliders.begin(), m_MovedColliders.end(), &proxy);
    RANGE_ASSERT(it != m_MovedColliders.end(), "a moved collider is missing from the world's list of moved colliders");
    if (it != m_MovedColliders.end()) m_MovedColliders.erase(it);
    proxy.moved = false;
}

// Makes only the proxy. Its body is found by the next UpdateAttachments, and shape and Bullet
// object follow in the same Sync. Ids come from one counter shared with bodies, so a collider that
// is disabled and enabled again gets a new id and old pair keys do not match it.
void PhysicsWorld::Register(Collider* collider) {
    RANGE_ASSERT(!collider->m_Proxy, "a collider joined the physics world twice");
    if (collider->m_Proxy) return;
    auto proxy = std::make_unique<ColliderProxy>(*this, collider);
    proxy->Watch(collider->GetTransform());
    proxy->id = m_NextId++;
    proxy->trigger = collider->IsTrigger();
    collider->m_Proxy = proxy.get();
    m_Colliders.push_back(std::move(proxy));
    m_AttachmentsDirty = true;
    m_ShapesDirty = true;
}

// Undoes every link to the proxy in turn: the body's list, the compound, the Bullet object, the
// moved list, the collider's back pointer and the owning list. The proxy itself lives on in a
// local until its exits have been sent.
void PhysicsWorld::Unregister(Collider* collider) {
    ColliderProxy* proxy = collider->m_Proxy;
    if (!proxy) return;  // it was enabled while no world was installed
    RANGE_ASSERT(proxy->world == this && proxy->collider == collider,
                 "a collider's proxy belongs to another world or collider");
    if (proxy->body) {
        auto& list = proxy->trigger ? proxy->body->triggers : proxy->body->children;
        list.erase(std::remove(list.begin(), list.end(), proxy), list.end());
        // The compound must not keep pointing at the shape freed below; the body is rebuilt with
        // correct child indices at the next sync, before any query or step looks at it.
        if (proxy->childIndex >= 0 && proxy->body->compound && proxy->shape && proxy->shape->shape) {
            proxy->body->compound->removeChildShape(proxy->shape->shape.get());
        }
        // Bullet fills the gap with the last child: with children 0, 1 and 2, removing 0 puts 2 in
        // its place while that proxy's childIndex still says 2. The dirty flag makes RebuildBody
        // number them afresh.
        proxy->body->dirty = true;
        proxy->body = nullptr;
        proxy->childIndex = -1;
    }
    DetachStandalone(*proxy);
    Forget(*proxy);
    collider->m_Proxy = nullptr;
    // The exits go out last: their hooks may disable further colliders.
    std::unique_ptr<ColliderProxy> owned;
    for (auto& p : m_Colliders) {
        if (p.get() == proxy) {
            owned = std::move(p);
            // The last entry fills the slot, so nothing else is shifted and the list has no
            // lasting order. If the proxy was itself the last, the slot is already empty and
            // pop_back just drops it.
            p = std::move(m_Colliders.back());
            m_Colliders.pop_back();
            break;
        }
    }
    RANGE_ASSERT(owned, "a collider's proxy is missing from the physics world");
    if (owned) ReportExitsOf(*owned);
}

// Several setter calls before a sync lead to a single rebuild. A collider without a proxy needs no
// mark, as its shape is built from the current values once it joins.
void PhysicsWorld::MarkShapeDirty(Collider* collider) {
    if (ColliderProxy* p = collider->m_Proxy) {
        p->shapeDirty = true;
        m_ShapesDirty = true;
        m_AttachmentsDirty = true;  // a trigger flag may have changed
    }
}

// Colliders that joined earlier are not handed over here; the attachment pass finds this body for
// them at the next Sync, where the btRigidBody is made as well.
void PhysicsWorld::Register(Rigidbody* rigidbody) {
    RANGE_ASSERT(!rigidbody->m_Proxy, "a body joined the physics world twice");
    if (rigidbody->m_Proxy) return;
    auto proxy = std::make_unique<BodyProxy>(*this, rigidbody);
    proxy->Watch(rigidbody->GetTransform());
    proxy->id = m_NextId++;
    rigidbody->m_Proxy = proxy.get();
    m_Bodies.push_back(std::move(proxy));
    m_AttachmentsDirty = true;
}

// The colliders stay in the world and their trigger pairs are kept, so no exits are sent. Both
// lists must be released here, since each collider proxy would otherwise keep pointing at a freed
// body.
void PhysicsWorld::Unregister(Rigidbody* rigidbody) {
    BodyProxy* proxy = rigidbody->m_Proxy;
    if (!proxy) return;  // it was enabled while no world was installed
    RANGE_ASSERT(proxy->world == this && proxy->rigidbody == rigidbody,
                 "a body's proxy belongs to another world or body");
    for (ColliderProxy* c : proxy->children) {
        c->body = nullptr;
        c->childIndex = -1;
        c->shapeDirty = true;  // becomes a static collider with its own object
    }
    for (ColliderProxy* c : proxy->triggers) {
        c->body = nullptr;
        // A trigger has its own object and a valid shape, so it is not rebuilt; it only turns from
        // kinematic to static, because nothing carries it now.
        if (c->ownObject) c->ownObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    RemoveBodyFromWorld(*proxy);
    proxy->Unwatch();
    if (proxy->moved) {
        auto it = std::find(m_MovedBodies.begin(), m_MovedBodies.end(), proxy);
        RANGE_ASSERT(it != m_MovedBodies.end(), "a moved body is missing from the world's list of moved bodies");
        if (it != m_MovedBodies.end()) m_MovedBodies.erase(it);
    }
    rigidbody->m_Proxy = nullptr;
    bool found = false;
    for (auto& b : m_Bodies) {
        if (b.get() == proxy) {
            // This assignment frees the proxy, and with it the btRigidBody, which is why the body
            // left Bullet's world and the moved list above. If the proxy is the last entry, the
            // self-move changes nothing and pop_back frees it.
            b = std::move(m_Bodies.back());
            m_Bodies.pop_back();
            found = true;
            break;
        }
    }
    RANGE_ASSERT(found, "a body's proxy is missing from the physics world");
    // The freed colliders may now belong to a body further up the hierarchy, and the former
    // children need an object or a place in another compound.
    m_AttachmentsDirty = true;
    m_ShapesDirty = true;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* rigidbody) {
    if (BodyProxy* p = rigidbody->m_Proxy) p->dirty = true;
}

// Adopts a collision object that the caller made and keeps owning: ownObject stays empty and
// detaching only unlinks it. An earlier proxy of the same collider goes first, with its exits,
// because a collider has one proxy at a time. Unlike Register, this puts the object into Bullet's
// world at once.
void PhysicsWorld::RegisterExternal(Collider* owner, btCollisionObject* object, Motion motion) {
    Unregister(owner);
    auto proxy = std::make_unique<ColliderProxy>(*this, owner);
    proxy->Watch(owner->GetTransform());
    proxy->id = m_NextId++;
    proxy->trigger = owner->IsTrigger();
    proxy->external = true;
    proxy->externalMotion = motion;
    // No shape is built for an external object; Sync and UpdateAttachments pass it over, so its
    // body stays null too.
    proxy->shapeDirty = false;
    proxy->object = object;
    // The tag must be set before addCollisionObject: insertion looks for overlaps and asks the
    // filter, which refuses objects without a tag.
    object->setUserPointer(proxy.get());
    object->setUserIndex(TagCollider);
    // Kept awake so that standing still inside a trigger keeps the pair's contacts current.
    object->forceActivationState(DISABLE_DEACTIVATION);
    owner->m_Proxy = proxy.get();
    m_World->addCollisionObject(object, 1, -1);
    m_Colliders.push_back(std::move(proxy));
}

void PhysicsWorld::UnregisterExternal(Collider* owner) { Unregister(owner); }

ColliderProxy* PhysicsWorld::ProxyOf(const Collider* collider) { return collider ? collider->m_Proxy : nullptr; }
BodyProxy* PhysicsWorld::ProxyOf(const Rigidbody* body) { return body ? body->m_Proxy : nullptr; }
// Also null for a collider that is a child of its body's compound, as it has no object of its own.
btCollisionObject* PhysicsWorld::ObjectOf(const Collider* collider) {
    ColliderProxy* p = ProxyOf(collider);
    return p ? p->object : nullptr;
}

// ---- shapes, standalone objects and bodies ---------------------------------------------------

btTransform PhysicsWorld::ColliderWorldTransform(const ColliderProxy& proxy) const {
    const Transform* t = proxy.collider->GetTransform();
    Quat rotation = t->GetRotation();
    // The centre is scaled first, then rotated, then moved: at position (5, 0, 0) with scale 2, no
    // rotation and centre (1, 0, 0) the result is (7, 0, 0). The scale itself is not part of the
    // returned pose, because BuildShape puts it into the shape.
    Vec3 position = t->GetPosition() + rotation * Vec3::Scale(proxy.collider->ShapeCenter(), t->GetLossyScale());
    return ToBullet(position, rotation);
}

void PhysicsWorld::BuildShape(ColliderProxy& proxy) {
    Vec3 scale = proxy.collider->GetTransform()->GetLossyScale();
    // Remembers the scale the shape was made for; SyncCollider compares against it to tell a
    // rescale, which needs a new shape, from a plain move.
    proxy.seenScale = scale;
    proxy.shape = proxy.collider->CreateShape(scale);
    proxy.shapeDirty = false;
}

// External objects are left out because their collider places them itself in FollowTransform.
// Without the box update the broadphase would go on finding the object at its old place.
void PhysicsWorld::PlaceStandalone(ColliderProxy& proxy) {
    if (!proxy.object || proxy.external) return;
    proxy.object->setWorldTransform(ColliderWorldTransform(proxy));
    if (proxy.object->getBroadphaseHandle()) m_World->updateSingleAabb(proxy.object);
}

void PhysicsWorld::AttachStandalone(ColliderProxy& proxy) {
    // A collider may yield no shape; it then stays registered without an object and takes part in
    // nothing until its shape is rebuilt.
    if (proxy.external || proxy.object || !proxy.shape || !proxy.shape->shape) return;
    proxy.ownObject = std::make_unique<btCollisionObject>();
    proxy.object = proxy.ownObject.get();
    proxy.object->setCollisionShape(proxy.shape->shape.get());
    // An attached collider moves with its body, so its object is kinematic; one without a body is
    // static. The no-response flag lets Bullet find a trigger's contacts without pushing anything.
    int flags = proxy.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    proxy.object->setCollisionFlags(flags);
    // Triggers stay awake so that resting bodies inside them keep their contacts up to date.
    proxy.object->forceActivationState(proxy.trigger || proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    proxy.object->setUserPointer(&proxy);
    proxy.object->setUserIndex(TagCollider);
    proxy.object->setWorldTransform(ColliderWorldTransform(proxy));
    m_World->addCollisionObject(proxy.object, 1, -1);
    // The pose just set is the current one, so the change is marked as seen and SyncCollider will
    // not place the object a second time.
    proxy.seenChange = proxy.collider->GetTransform()->GetChangeCount();
}

// The object leaves Bullet's world before it can be freed. An external object outlives the proxy,
// so its pointer is cleared and its index set to -1, which Resolve and the filter treat as
// unknown.
void PhysicsWorld::DetachStandalone(ColliderProxy& proxy) {
    if (!proxy.object) return;
    if (proxy.object->getBroadphaseHandle()) m_World->removeCollisionObject(proxy.object);
    if (proxy.external) {
        proxy.object->setUserPointer(nullptr);
        proxy.object->setUserIndex(-1);
    }
    proxy.object = nullptr;
    proxy.ownObject.reset();
}

// Only the membership ends. The btRigidBody is kept, so pose and velocity survive a rebuild, and a
// body that is not in the world is left alone.
void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& body) {
    if (body.body && body.inWorld) m_World->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::UpdateMass(BodyProxy& b) {
    if (!b.body) return;
    Rigidbody* rb = b.rigidbody;
    btVector3 inertia(0, 0, 0);
    // Bullet reads mass 0 as immovable, which is right for a kinematic body. For the same reason a
    // dynamic body's mass is held at 1e-7 or more: a zero would stop it from ever moving.
    btScalar mass = 0;
    if (!rb->IsKinematic()) {
        mass = std::max(rb->GetMass(), 1e-7f);
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(mass, inertia);
        } else {
            // Two fifths of the mass with radius 1: a mass of 5 gives 2 on each axis. With zero
            // inertia Bullet would not let the body turn at all.
            inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);  // a unit sphere's, for a body without shapes
        }
    }
    b.body->setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; this call refreshes the world-space inverse
    // that ApplyPendingForces multiplies torques by.
    b.body->updateInertiaTensor();
}

void PhysicsWorld::UpdateGravity(BodyProxy& b) {
    if (!b.body) return;
    bool use = b.rigidbody->GetUseGravity();
    int flags = b.body->getFlags();
    // The flag keeps Bullet's world from giving the body its own gravity later, which would undo
    // the zero set below.
    b.body->setFlags(use ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    b.body->setGravity(use ? m_World->getGravity() : btVector3(0, 0, 0));
}

// Builds a new compound from the current children and puts the body back. The body leaves the
// world first, which drops the pairs and contacts made for the old compound. Velocities and pose
// are carried over when the btRigidBody already exists.
void PhysicsWorld::RebuildBody(BodyProxy& b) {
    RemoveBodyFromWorld(b);
    Rigidbody* rb = b.rigidbody;
    Transform* t = rb->GetTransform();
    btTransform bodyWorld = ToBullet(t->GetPosition(), t->GetRotation());
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    btTransform inverse = bodyWorld.inverse();
    for (ColliderProxy* c : b.children) {
        c->childIndex = -1;
        if (!c->shape || !c->shape->shape) continue;
        // Children without a shape are skipped, so the index can differ from the place in the
        // list: if the second of three has no shape, the others get 0 and 1. Resolve finds the
        // collider of a hit through this index.
        c->childIndex = compound->getNumChildShapes();
        // The child's pose is stored relative to the body: with both unrotated, a body at (10, 0,
        // 0) and a collider at (12, 0, 0) give (2, 0, 0).
        compound->addChildShape(inverse * ColliderWorldTransform(*c), c->shape->shape.get());
        c->seenChange = c->collider->GetTransform()->GetChangeCount();
    }
    if (!b.body) {
        // The mass of 1 is only a start value; UpdateMass below sets the real one.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        info.m_angularDamping = 0.05f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(TagBody);
        b.body->setWorldTransform(bodyWorld);
        b.body->setInterpolationWorldTransform(bodyWorld);
        // Velocities set before Bullet had a body are kept on the component and take effect here.
        b.body->setLinearVelocity(ToBullet(rb->m_Velocity));
        b.body->setAngularVelocity(AxialToBullet(rb->m_AngularVelocity));
        b.seenChange = t->GetChangeCount();
    } else {
        // An existing body keeps its pose: a transform written since it was last placed is picked
        // up by SyncTransforms like any other (teleported, or moved for a kinematic body).
        b.body->setCollisionShape(compound.get());
    }
    // The old compound is freed here, after the body has been given the new one.
    b.compound = std::move(compound);
    UpdateMass(b);
    int flags = b.body->getCollisionFlags();
    if (rb->IsKinematic()) {
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or code that moves it would no longer affect what
        // rests on it. Its velocity is zeroed because Bullet derives it from the change of pose.
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    }
    m_World->addRigidBody(b.body.get(), 1, -1);
    // Comes after adding, because addRigidBody gives the body the world's gravity unless the flag
    // is already set.
    UpdateGravity(b);
    b.inWorld = true;
    b.dirty = false;
}

// Finds the body each collider belongs to now and acts only where the body or the trigger flag has
// changed. Both the old and the new body are marked dirty, since both compounds may lose or gain a
// child.
void PhysicsWorld::UpdateAttachments() {
    m_AttachmentsDirty = false;
    for (auto& owned : m_Colliders) {
        ColliderProxy& p = *owned;
        if (p.external) continue;
        BodyProxy* desired = nullptr;
        if (p.collider->JoinsRigidbody()) {
            // A rigidbody that is not registered has no proxy and counts as none, so the collider
            // is treated as static.
            if (Rigidbody* rb = p.collider->attachedRigidbody()) desired = rb->m_Proxy;
        }
        bool trigger = p.collider->IsTrigger();
        if (desired == p.body && trigger == p.trigger) continue;
        if (p.body) {
            // The proxy's flag still holds the old value here and so names the list the collider
            // is actually in; it is overwritten only after the removal.
            auto& list = p.trigger ? p.body->triggers : p.body->children;
            list.erase(std::remove(list.begin(), list.end(), &p), list.end());
            p.body->dirty = true;
        }
        p.body = desired;
        p.trigger = trigger;
        p.childIndex = -1;
        if (desired) {
            (trigger ? desired->triggers : desired->children).push_back(&p);
            desired->dirty = true;
        }
        // Standalone objects are rebuilt with the right flags; compound children need none.
        DetachStandalone(p);
        p.shapeDirty = true;
        m_ShapesDirty = true;
    }
}

// Re-adding an object drops its pairs and lets the broadphase find them through the filter anew.
void PhysicsWorld::Readd(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    if (object->getUserIndex() == TagBody) {
        // Bodies need the rigid body calls, which also keep Bullet's list of moving bodies right.
        // Gravity is set again because adding may overwrite it.
        auto* b = static_cast<BodyProxy*>(object->getUserPointer());
        m_World->removeRigidBody(b->body.get());
        m_World->addRigidBody(b->body.get(), 1, -1);
        UpdateGravity(*b);
        return;
    }
    // Both values are read before the removal, which destroys the broadphase handle they are
    // stored in.
    const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
    m_World->removeCollisionObject(object);
    m_World->addCollisionObject(object, group, mask);
}

void PhysicsWorld::ApplyRefilter() {
    m_FilterDirty = false;
    // A compound child has no object, so Readd returns at once for it; its body is re-added in the
    // second loop.
    for (auto& c : m_Colliders) Readd(c->object);
    for (auto& b : m_Bodies) {
        if (b->inWorld) Readd(b->body.get());
    }
}

// Re-adds just the objects that carry these two colliders, each one's own or else its body's.
// Either argument may be null or not registered.
void PhysicsWorld::Refilter(const Collider* a, const Collider* b) {
    for (const Collider* c : {a, b}) {
        ColliderProxy* p = ProxyOf(c);
        if (!p) continue;
        if (p->object) {
            Readd(p->object);
        } else if (p->body && p->body->inWorld) {
            Readd(p->body->body.get());
        }
    }
}

// The order matters: attachments decide who needs an object and may mark shapes dirty, new shapes
// may mark bodies dirty, and compounds can be built only from finished shapes. Transforms come
// last, when the objects they are written to exist.
void PhysicsWorld::Sync() {
    if (!(m_Settings.gravity == m_AppliedGravity)) {
        m_AppliedGravity = m_Settings.gravity;
        m_World->setGravity(ToBullet(m_AppliedGravity));
        // Bullet's setGravity passes over sleeping bodies and those with the flag, so each body is
        // brought up to date here.
        for (auto& b : m_Bodies) UpdateGravity(*b);
    }
    if (m_AttachmentsDirty) UpdateAttachments();
    if (m_ShapesDirty) {
        m_ShapesDirty = false;
        for (auto& owned : m_Colliders) {
            ColliderProxy& p = *owned;
            if (p.external || !p.shapeDirty) continue;
            // The object points at the shape that BuildShape is about to replace, so it goes
            // first.
            DetachStandalone(p);
            BuildShape(p);
            if (NeedsOwnObject(p)) {
                AttachStandalone(p);
            } else if (p.body) {
                p.body->dirty = true;
            }
        }
    }
    for (auto& b : m_Bodies) {
        if (b->dirty) RebuildBody(*b);
    }
    if (m_FilterDirty) ApplyRefilter();
    SyncTransforms();
}

// Only what moved since the last sync: the proxies' watchers listed them.
void PhysicsWorld::SyncTransforms() {
    // Bodies first: a teleported body carries its children.
    for (BodyProxy* b : m_MovedBodies) {
        // The flag has to be cleared along with the list entry; a proxy left marked would never be
        // listed again, and its later moves would be missed.
        b->moved = false;
        SyncBody(*b);
    }
    m_MovedBodies.clear();
    // Placing a collider writes no transform, so the list does not grow while it is walked.
    for (ColliderProxy* p : m_MovedColliders) {
        p->moved = false;
        SyncCollider(*p);
    }
    m_MovedColliders.clear();
}

void PhysicsWorld::SyncBody(BodyProxy& b) {
    Transform* t = b.rigidbody->GetTransform();
    // WriteBack records the count after it writes a simulated pose, so that write stops here and
    // is not taken for a teleport. A body without a btRigidBody gets its pose when RebuildBody
    // makes one.
    if (!b.body || t->GetChangeCount() == b.seenChange) return;
    b.seenChange = t->GetChangeCount();
    btTransform pose = ToBullet(t->GetPosition(), t->GetRotation());
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation start, from which the
    // step derives its velocity; a dynamic body is placed outright.
    if (!b.rigidbody->IsKinematic()) {
        b.body->setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise hang at its new place, even in mid-air.
        b.body->activate(true);
    }
    if (b.inWorld) m_World->updateSingleAabb(b.body.get());
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
    if (p.external) {
        p.collider->FollowTransform();
        return;
    }
    Transform* t = p.collider->GetTransform();
    if (t->GetChangeCount() == p.seenChange) return;
    p.seenChange = t->GetChangeCount();
    Vec3 scale = t->GetLossyScale();
    // The scale is part of the shape, so a change of more than about 1e-6 (1e-12 squared) needs a
    // new shape and not just a new pose.
    if ((scale - p.seenScale).SqrMagnitude() > 1e-12f) {
        DetachStandalone(p);
        BuildShape(p);
        if (NeedsOwnObject(p)) {
            AttachStandalone(p);
        } else if (p.body) {
            // Done at once, because Sync has already passed its loop over dirty bodies.
            RebuildBody(*p.body);
        }
        return;
    }
    if (p.object) {
        PlaceStandalone(p);
    } else if (p.body && p.body->body && p.childIndex >= 0) {
        Transform* bt = p.body->rigidbody->GetTransform();
        btTransform local = ToBullet(bt->GetPosition(), bt->GetRotation()).inverse() * ColliderWorldTransform(p);
        // When a body moves, its children's transforms count as changed too, though their poses
        // relative to it stay the same. Skipping those avoids needless updates of the compound and
        // its box.
        if (!NearlySame(local, p.body->compound->getChildTransform(p.childIndex))) {
            p.body->compound->updateChildTransform(p.childIndex, local, true);
            if (p.body->inWorld) m_World->updateSingleAabb(p.body->body.get());
        }
    }
}

// ---- filtering and resolution ----------------------------------------------------------------

Motion PhysicsWorld::MotionOf(const ColliderProxy& proxy) const {
    if (proxy.external) return proxy.externalMotion;
    return proxy.body ? Motion::Moving : Motion::Static;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    Side sa, sb;
    if (!DescribeSide(a, sa) || !DescribeSide(b, sb)) return false;
    // Only pairs something can come of: a dynamic body touching anything, or a trigger with
    // something that moves.
    bool dynamic = sa.motion == Motion::Dynamic || sb.motion == Motion::Dynamic;
    // A kinematic body inside a static trigger passes, while two static triggers do not, as
    // nothing could ever enter or leave.
    bool triggerPair = (sa.trigger || sb.trigger) && (sa.motion != Motion::Static || sb.motion != Motion::Static);
    if (!dynamic && !triggerPair) return false;
    return ContactAllowed(a, b);
}

// Holds the rules that do not depend on motion: same body, layers, ignored pairs. PairAllowed adds
// the motion rule on top.
bool PhysicsWorld::ContactAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    Side sa, sb;
    if (!DescribeSide(a, sa) || !DescribeSide(b, sb)) return false;
    // The null check is needed because two colliders without a body both have null here and would
    // otherwise count as parts of the same body.
    if (sa.body && sa.body == sb.body) return false;
    const PhysicsSettings& settings = m_Settings;
    if (!settings.LayersCollide(sa.layer, sb.layer)) return false;
    if (!settings.ignoredPairs.empty()) {
        bool ignored = false;
        // The answer holds for the two objects as a whole: with a body of two children against one
        // collider, one ignored pair is enough to refuse both.
        ForEachColliderOf(sa, [&](const Collider* ca) {
            ForEachColliderOf(sb, [&](const Collider* cb) { ignored = ignored || settings.PairIgnored(ca, cb); });
        });
        if (ignored) return false;
    }
    return true;
}

// Finds the collider behind a Bullet hit. For a body, part -1 with an index from 0 up names a
// compound child, and a part from 0 up names a piece of a triangle mesh. If neither leads to a
// collider, the first child with a shape is used, so the result is empty only for unknown objects
// and bodies without shapes.
HitTarget PhysicsWorld::Resolve(const btCollisionObject* object, int part, int index) const {
    HitTarget t;
    if (!object) return t;
    if (object->getUserIndex() == TagCollider) {
        auto* p = static_cast<ColliderProxy*>(object->getUserPointer());
        t.collider = p;
        if (p && p->shape && p->shape->triangleMesh && p->shape->ValidPart(part)) {
            t.subMeshIndex = p->shape->SubMeshOf(part);
            t.triangleIndex = p->shape->WholeTriangle(part, index);
        }
        return t;
    }
    if (object->getUserIndex() != TagBody) return t;
    auto* b = static_cast<BodyProxy*>(object->getUserPointer());
    if (part < 0 && index >= 0) {
        for (ColliderProxy* c : b->children) {
            if (c->childIndex == index) t.collider = c;
        }
    } else if (part >= 0) {
        // Inside a compound the triangle info replaces the child index; a body with several
        // triangle-mesh colliders reports its first one.
        for (ColliderProxy* c : b->children) {
            if (c->childIndex >= 0 && c->shape->triangleMesh) {
                t.collider = c;
                t.subMeshIndex = c->shape->SubMeshOf(part);
                t.triangleIndex = c->shape->WholeTriangle(part, index);
                break;
            }
        }
    }
    if (!t.collider) {
        for (ColliderProxy* c : b->children) {
            if (c->childIndex >= 0) {
                t.collider = c;
                break;
            }
        }
    }
    return t;
}

HitTarget PhysicsWorld::Resolve(const btCollisionObjectWrapper* wrapper, int part, int index) const {
    // Climbs from the innermost shape to the wrapper directly under a compound, whose index is the
    // child's number. Part and index given by the caller are then dropped, since inside a mesh
    // they would describe a triangle and not the child.
    for (const btCollisionObjectWrapper* w = wrapper; w && w->m_parent; w = w->m_parent) {
        if (w->m_parent->getCollisionShape()->isCompound()) return Resolve(wrapper->getCollisionObject(), -1, w->m_index);
    }
    return Resolve(wrapper->getCollisionObject(), part, index);
}

// Solid colliders need only a matching layer. A trigger must also be wanted, either by the query
// itself or, with UseGlobal, by the setting.
bool PhysicsWorld::QueryAccepts(const ColliderProxy& proxy, LayerMask mask, QueryTriggerInteraction triggers) {
    if (!mask.Contains(proxy.collider->GetGameObject()->GetLayer())) return false;
    if (proxy.trigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && PhysicsSettings::Get().queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

// A first sieve before any shape is tested. A body passes whatever the mask says, because its
// children can sit on different layers, so a hit on it still has to go through QueryAccepts once
// Resolve has named the collider.
bool PhysicsWorld::QueryMayVisit(const btCollisionObject* object, LayerMask mask, QueryTriggerInteraction triggers) {
    if (!object) return false;
    if (object->getUserIndex() == TagCollider) {
        auto* p = static_cast<const ColliderProxy*>(object->getUserPointer());
        return p && QueryAccepts(*p, mask, triggers);
    }
    return object->getUserIndex() == TagBody;
}

namespace {

// Hands contact points to a ContactResultCallback the way btCollisionWorld::contactTest does.
class ContactForwarder final : public btManifoldResult {
public:
    ContactForwarder(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                     btCollisionWorld::ContactResultCallback& callback)
        : btManifoldResult(a, b), m_Callback(callback) {
        // Lets points count while the shapes are still this far apart, so that the callback's own
        // distance is respected.
        m_closestPointDistanceThreshold = callback.m_closestDistanceThreshold;
    }

    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
        // If the manifold holds the two objects the other way round, wrappers, parts and indices
        // are all exchanged together, so that the callback never gets one object's index with the
        // other's shape.
        const bool swapped = m_manifoldPtr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        const btCollisionObjectWrapper* w0 = swapped ? m_body1Wrap : m_body0Wrap;
        const btCollisionObjectWrapper* w1 = swapped ? m_body0Wrap : m_body1Wrap;
        // Bullet passes the point on B and the normal from B towards A. With normal (0, 1, 0), a
        // point at height 0 and depth -0.1, the point on A lies at -0.1, inside B.
        const btVector3 pointA = pointInWorld + normalOnBInWorld * depth;
        btManifoldPoint point(w0->getCollisionObject()->getWorldTransform().invXform(pointA),
                              w1->getCollisionObject()->getWorldTransform().invXform(pointInWorld), normalOnBInWorld, depth);
        point.m_positionWorldOnA = pointA;
        point.m_positionWorldOnB = pointInWorld;
        point.m_partId0 = swapped ? m_partId1 : m_partId0;
        point.m_partId1 = swapped ? m_partId0 : m_partId1;
        point.m_index0 = swapped ? m_index1 : m_index0;
        point.m_index1 = swapped ? m_index0 : m_index1;
        m_Callback.addSingleResult(point, w0, point.m_partId0, point.m_index0, w1, point.m_partId1, point.m_index1);
    }

private:
    btCollisionWorld::ContactResultCallback& m_Callback;
};

}  // namespace

void PhysicsWorld::ContactTest(btCollisionObject& probe, btCollisionWorld::ContactResultCallback& callback) const {
    struct Visitor final : btBroadphaseAabbCallback {
        const PhysicsWorld& world;
        btCollisionObject& probe;
        btCollisionWorld::ContactResultCallback& callback;
        btVector3 min, max;

        Visitor(const PhysicsWorld& world, btCollisionObject& probe, btCollisionWorld::ContactResultCallback& callback)
            : world(world), probe(probe), callback(callback) {
            // The probe's box is computed once and serves both the broadphase walk and the test of
            // each compound child.
            probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
        }

        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The probe may be in the world itself and must not report contact with itself.
            // Returning true goes on to the next object.
            if (!object || object == &probe || !callback.needsCollision(object->getBroadphaseHandle())) return true;
            const btCollisionObjectWrapper self(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1, -1);
            const btCollisionShape* shape = object->getCollisionShape();
            if (!shape->isCompound()) {
                const btCollisionObjectWrapper other(nullptr, shape, object, object->getWorldTransform(), -1, -1);
                Test(self, other);
                return true;
            }
            // A body's colliders one by one, as the children of its compound shape: Bullet's
            // compound algorithm allocates its arrays every time one is made for a query.
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Serves as the parent of each child wrapper, with which Resolve recognises the
            // compound and reads the child's number from the wrapper.
            const btCollisionObjectWrapper whole(nullptr, compound, object, object->getWorldTransform(), -1, -1);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* childShape = compound->getChildShape(i);
                const btTransform at = object->getWorldTransform() * compound->getChildTransform(i);
                btVector3 lo, hi;
                childShape->getAabb(at, lo, hi);
                // The broadphase compared only the whole body's box; this spares the exact test
                // for children away from the probe.
                if (!TestAabbAgainstAabb2(lo, hi, min, max)) continue;
                const btCollisionObjectWrapper child(&whole, childShape, object, at, -1, i);
                Test(self, child);
            }
            return true;
        }

        void Test(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
            btCollisionDispatcher* dispatcher = world.m_Dispatcher.get();
            // No manifold is passed, so nothing is kept from the query and the points go straight
            // to the forwarder. A pair of shapes without an algorithm is skipped.
            btCollisionAlgorithm* algorithm = dispatcher->findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (!algorithm) return;
            ContactForwarder result(&a, &b, callback);
            algorithm->processCollision(&a, &b, world.m_World->getDispatchInfo(), &result);
            // The algorithm sits in memory from the dispatcher, so its destructor is called by
            // hand before that memory is handed back; delete would be wrong here.
            algorithm->~btCollisionAlgorithm();
            dispatcher->freeCollisionAlgorithm(algorithm);
        }
    };
    Visitor visitor(*this, probe, callback);
    m_Broadphase->aabbTest(visitor.min, visitor.max, visitor);
}

// Hits on any collider of a body name the body's transform, so they count as the same object.
Transform* PhysicsWorld::HitTransform(const ColliderProxy& proxy) {
    if (proxy.body) return proxy.body->rigidbody->GetTransform();
    return proxy.collider->GetTransform();
}

// ---- validation ------------------------------------------------------------------------------

namespace {

template <class T>
bool Lists(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void PhysicsWorld::ValidateCollider(const ColliderProxy& p) const {
    RANGE_ASSERT(p.world == this, "physics: a collider proxy names another world");
    RANGE_ASSERT(p.collider && p.collider->IsAlive(), "physics: a proxy is left for a destroyed collider");
    RANGE_ASSERT(ObjectRegistry::BelongsToCurrent(p.collider->GetHandle()),
                 "physics: a proxy is for a collider of another context");
    RANGE_ASSERT(p.collider->m_Proxy == &p, "physics: a collider does not point back at its proxy");
    RANGE_ASSERT(p.collider->IsEnabledHookOn(), "physics: a proxy is left for a collider that is not enabled");
    RANGE_ASSERT(p.Watched() == p.collider->GetTransform(), "physics: a collider proxy does not watch its transform");
    // Checked in this direction here and in the other direction in Validate, so flag and list have
    // to agree both ways.
    RANGE_ASSERT(!p.moved || Lists(m_MovedColliders, &p), "physics: a moved collider is missing from the moved list");
    if (!p.body) return;
    RANGE_ASSERT(p.body->world == this, "physics: a collider's body belongs to another world");
    // Goes by the proxy's copy of the trigger flag, which tells the list it is in. The collider's
    // own flag may already differ until the next UpdateAttachments.
    RANGE_ASSERT(Lists(p.trigger ? p.body->triggers : p.body->children, &p),
                 "physics: a collider is missing from its body's colliders");
}

void PhysicsWorld::ValidateBody(const BodyProxy& b) const {
    RANGE_ASSERT(b.world == this, "physics: a body proxy names another world");
    RANGE_ASSERT(b.rigidbody && b.rigidbody->IsAlive(), "physics: a proxy is left for a destroyed body");
    RANGE_ASSERT(ObjectRegistry::BelongsToCurrent(b.rigidbody->GetHandle()),
                 "physics: a proxy is for a body of another context");
    RANGE_ASSERT(b.rigidbody->m_Proxy == &b, "physics: a body does not point back at its proxy");
    RANGE_ASSERT(b.rigidbody->IsEnabledHookOn(), "physics: a proxy is left for a body that is not enabled");
    RANGE_ASSERT(b.Watched() == b.rigidbody->GetTransform(), "physics: a body proxy does not watch its transform");
    RANGE_ASSERT(!b.moved || Lists(m_MovedBodies, &b), "physics: a moved body is missing from the moved list");
    for (const ColliderProxy* c : b.children) {
        RANGE_ASSERT(c->body == &b && !c->trigger, "physics: a body lists a collider that is not its own");
    }
    for (const ColliderProxy* c : b.triggers) {
        RANGE_ASSERT(c->body == &b && c->trigger, "physics: a body lists a trigger that is not its own");
    }
}

void PhysicsWorld::Validate() const {
    for (const auto& p : m_Colliders) ValidateCollider(*p);
    for (const auto& b : m_Bodies) ValidateBody(*b);
    for (const ColliderProxy* p : m_MovedColliders) {
        RANGE_ASSERT(p->moved && p->world == this, "physics: the moved list holds a collider not marked as moved");
    }
    for (const BodyProxy* b : m_MovedBodies) {
        RANGE_ASSERT(b->moved && b->world == this, "physics: the moved list holds a body not marked as moved");
    }
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::ApplyPendingForces(BodyProxy& b, float dt) {
    btRigidBody* rb = b.body.get();
    if (!rb || b.rigidbody->IsKinematic()) {
        // What was asked of a kinematic or not yet built body is dropped, not saved up for later.
        b.force = b.impulse = b.acceleration = b.velocityChange = btVector3(0, 0, 0);
        b.torque = b.angularImpulse = b.angularAcceleration = b.angularVelocityChange = btVector3(0, 0, 0);
        return;
    }
    // With mass 2 and dt 0.02, a value of 10 adds 0.1 as a force, 5 as an impulse, 0.2 as an
    // acceleration and 10 as a velocity change. Only the first two depend on mass.
    btVector3 dv = (b.force * dt + b.impulse) * rb->getInvMass() + b.acceleration * dt + b.velocityChange;
    btVector3 dw = rb->getInvInertiaTensorWorld() * (b.torque * dt + b.angularImpulse) + b.angularAcceleration * dt +
                   b.angularVelocityChange;
    // Without this test every step would wake every body, and none could stay asleep.
    if (!dv.fuzzyZero() || !dw.fuzzyZero()) {
        rb->setLinearVelocity(rb->getLinearVelocity() + dv);
        rb->setAngularVelocity(rb->getAngularVelocity() + dw);
        rb->activate(true);
    }
    b.force = b.impulse = b.acceleration = b.velocityChange = btVector3(0, 0, 0);
    b.torque = b.angularImpulse = b.angularAcceleration = b.angularVelocityChange = btVector3(0, 0, 0);
}

namespace {

void ClampAngular(BodyProxy& b) {
    if (!b.body) return;
    btScalar max = b.rigidbody->GetMaxAngularVelocity();
    btVector3 w = b.body->getAngularVelocity();
    // Shortens the vector and keeps its axis: length 14 with a limit of 7 is scaled by 0.5. The
    // length cannot be zero here, because its square is above the limit's.
    if (w.length2() > max * max) b.body->setAngularVelocity(w * (max / w.length()));
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    for (auto& b : m_Bodies) {
        Transform* t = b->rigidbody->GetTransform();
        // Requested moves are written to the transform before Sync, so they take the same path as
        // any other write, and a kinematic body gets its velocity from them.
        if (b->hasMovePosition) t->SetPosition(b->movePosition);
        if (b->hasMoveRotation) t->SetRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
    }
    Sync();
    for (auto& b : m_Bodies) {
        if (!b->body) continue;
        // Kept for VelocityOf: once the solver has run, the speed of an impact is already gone
        // from the body.
        b->preStepVelocity = FromBullet(b->body->getLinearVelocity());
        ApplyPendingForces(*b, dt);
        ClampAngular(*b);
    }
    // With 0 substeps Bullet makes one step of exactly dt and does not split or save up time. With
    // dt 0 nothing is simulated, but reports are still collected.
    if (dt > 0.0f) m_World->stepSimulation(dt, 0, dt);
    // Contacts and joints can speed up the spin during the step, so the limit is applied a second
    // time.
    for (auto& b : m_Bodies) ClampAngular(*b);
    WriteBack();
    CollectReports();
    DeliverReports();
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : m_Bodies) {
        BodyProxy& b = *owned;
        // Kinematic bodies are led by their transform, and sleeping ones have not moved; writing
        // those would only mark them as changed.
        if (!b.inWorld || b.rigidbody->IsKinematic() || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform* t = b.rigidbody->GetTransform();
        t->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Writing the transform lists this body as moved; the matching count makes SyncBody skip
        // it, so the pose is not fed back into Bullet.
        b.seenChange = t->GetChangeCount();
    }
}

// ---- reports ----------------------------------------------------------------------------------

namespace {

// A kinematic body has the velocity Bullet derived from its move, a dynamic one the velocity from
// before the impact, and a collider without a body has none. Spin is not counted.
Vec3 VelocityOf(const ColliderProxy* p) {
    if (!p->body || !p->body->body) return Vec3::Zero();
    return p->body->rigidbody->IsKinematic() ? FromBullet(p->body->body->getLinearVelocity()) : p->body->preStepVelocity;
}

Rigidbody* BodyOf(const ColliderProxy* p) { return p->body ? p->body->rigidbody : nullptr; }

}  // namespace

namespace {

// The collision object that carries a collider: its own, or its body's.
btCollisionObject* CarrierOf(const ColliderProxy& p) {
    if (p.object) return p.object;
    return p.body && p.body->inWorld && p.childIndex >= 0 ? p.body->body.get() : nullptr;
}

bool WorldAabb(const ColliderProxy& p, btVector3& lo, btVector3& hi) {
    if (p.object) {
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
        return true;
    }
    const btCompoundShape* compound = p.body ? p.body->compound.get() : nullptr;
    // The compound can have fewer children than the index suggests, because Unregister takes a
    // child out before the body is rebuilt.
    if (!compound || p.childIndex < 0 || p.childIndex >= compound->getNumChildShapes()) return false;
    const btTransform at = p.body->body->getWorldTransform() * compound->getChildTransform(p.childIndex);
    compound->getChildShape(p.childIndex)->getAabb(at, lo, hi);
    return true;
}

}  // namespace

bool PhysicsWorld::StillNear(const PairState& pair) const {
    const Collider* a = pair.a.Get();
    const Collider* b = pair.b.Get();
    const ColliderProxy* pa = a ? a->m_Proxy : nullptr;
    const ColliderProxy* pb = b ? b->m_Proxy : nullptr;
    // A destroyed or disabled collider has no proxy and ends the contact, and so does one that has
    // become a trigger, since trigger pairs are tracked separately.
    if (!pa || !pb || pa->trigger || pb->trigger) return false;
    btCollisionObject* oa = CarrierOf(*pa);
    btCollisionObject* ob = CarrierOf(*pb);
    // The broadphase pair still exists: the filter lets them touch and their boxes, grown by
    // the contact threshold, overlap.
    if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle() ||
        !m_World->getPairCache()->findPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle())) {
        return false;
    }
    btVector3 loA, hiA, loB, hiB;
    if (!WorldAabb(*pa, loA, hiA) || !WorldAabb(*pb, loB, hiB)) return false;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    // Only one box is grown, so the gap may be one threshold wide, not two: with 0.02, boxes 0.015
    // apart still count as near and boxes 0.03 apart do not.
    return TestAabbAgainstAabb2(loA - threshold, hiA + threshold, loB, hiB);
}

// The list must be sorted by key, or the binary search can miss an entry.
bool PhysicsWorld::ContainsKey(const std::vector<PairState>& sorted, uint64_t key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key, [](const PairState& p, uint64_t k) { return p.key < k; });
    return it != sorted.end() && it->key == key;
}

// Needs the same order as ContainsKey. The pointer is good only until the list changes, so code
// that runs hooks looks the pair up again each time.
PhysicsWorld::PairState* PhysicsWorld::FindKey(std::vector<PairState>& sorted, uint64_t key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key, [](const PairState& p, uint64_t k) { return p.key < k; });
    return it != sorted.end() && it->key == key ? &*it : nullptr;
}

// Compares this step's touching pairs with those of the last one and queues the differences as
// reports. No hook runs here, so the lists cannot change while they are walked.
void PhysicsWorld::CollectReports() {
    m_TriggersNow.clear();
    m_ContactsNow.clear();
    m_Reports.clear();
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_Dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        int deepest = 0;
        for (int j = 1; j < count; ++j) {
            // Negative distance means overlap, so the smallest is the deepest: of 0.01, -0.02 and
            // 0 the second is chosen. That point decides which colliders the contact is reported
            // for.
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
        }
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        HitTarget ta = Resolve(m->getBody0(), pt.m_partId0, pt.m_index0);
        HitTarget tb = Resolve(m->getBody1(), pt.m_partId1, pt.m_index1);
        if (!ta.collider || !tb.collider || ta.collider == tb.collider) continue;
        const bool touching = pt.getDistance() <= 0.0f;
        const uint64_t key = PairKey(ta.collider->id, tb.collider->id);
        if (ta.collider->trigger || tb.collider->trigger) {
            if (touching) m_TriggersNow.push_back({key, ta.collider->collider, tb.collider->collider});
            continue;
        }
        // Collision reports need a body on at least one side; contacts between two colliders with
        // their own objects give none.
        if (m->getBody0()->getUserIndex() != TagBody && m->getBody1()->getUserIndex() != TagBody) continue;
        // Contacts persist until they break; a new one needs actual touch.
        const bool known = ContainsKey(m_Contacts, key);
        if (!known && !touching) continue;
        m_ContactsNow.push_back({key, ta.collider->collider, tb.collider->collider});
        if (known) continue;
        Report r;
        r.kind = ReportKind::CollisionEnter;
        r.key = key;
        r.a = ta.collider->collider;
        r.b = tb.collider->collider;
        Vec3 va = VelocityOf(ta.collider), vb = VelocityOf(tb.collider);
        r.forA.collider = tb.collider->collider;
        r.forA.rigidbody = BodyOf(tb.collider);
        // Each side is told how the other moves as seen from itself: if A falls at (0, -3, 0) onto
        // something at rest, A gets (0, 3, 0) and B gets (0, -3, 0).
        r.forA.relativeVelocity = vb - va;
        r.forB.collider = ta.collider->collider;
        r.forB.rigidbody = BodyOf(ta.collider);
        r.forB.relativeVelocity = va - vb;
        for (int j = 0; j < count && j < CollisionInfo::MaxContacts; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps one point on each surface; the middle of the two is reported to both
            // sides.
            Vec3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            Vec3 normalOnB = FromBullet(p.m_normalWorldOnB);  // from B towards A
            r.forA.contacts[static_cast<size_t>(j)] = {point, normalOnB};
            r.forB.contacts[static_cast<size_t>(j)] = {point, -normalOnB};
        }
        r.forA.contactCount = r.forB.contactCount = std::min(count, CollisionInfo::MaxContacts);
        m_Reports.push_back(r);
    }
    // Sorting puts equal keys side by side, which unique needs to leave one entry per pair, and it
    // makes the key searches below possible.
    std::sort(m_TriggersNow.begin(), m_TriggersNow.end());
    m_TriggersNow.erase(std::unique(m_TriggersNow.begin(), m_TriggersNow.end(),
                                    [](const PairState& x, const PairState& y) { return x.key == y.key; }),
                        m_TriggersNow.end());
    std::sort(m_ContactsNow.begin(), m_ContactsNow.end());
    // Every collider of a body is a child of its compound shape, and Bullet drops a child's
    // manifold as soon as the child's box stops overlapping the other shape's, without the
    // contact threshold it keeps elsewhere. A body resting or rolling on the ground would begin
    // touching it again and again: a known contact lasts while the two are within that threshold.
    const size_t found = m_ContactsNow.size();
    for (const PairState& old : m_Contacts) {
        if (!ContainsKey(m_ContactsNow, old.key) && StillNear(old)) m_ContactsNow.push_back(old);
    }
    if (m_ContactsNow.size() != found) std::sort(m_ContactsNow.begin(), m_ContactsNow.end());
    // Exits, then enters, each in key order.
    size_t reportsBefore = m_Reports.size();
    for (const PairState& old : m_Triggers) {
        if (!ContainsKey(m_TriggersNow, old.key)) {
            m_Reports.push_back({ReportKind::TriggerExit, old.key, old.a, old.b, {}, {}, old.told});
        }
    }
    for (PairState& now : m_TriggersNow) {
        if (const PairState* old = FindKey(m_Triggers, now.key)) {
            // Entries made this step know of no receivers, so the record is carried over; without
            // it the later exit would reach nobody.
            now.told = old->told;
        } else {
            m_Reports.push_back({ReportKind::TriggerEnter, now.key, now.a, now.b, {}, {}});
        }
    }
    // Trigger reports go first, as they are collected after the collision reports above.
    std::rotate(m_Reports.begin(), m_Reports.begin() + static_cast<std::ptrdiff_t>(reportsBefore), m_Reports.end());
    // The new lists are in place before any hook runs. DeliverReports marks receivers in
    // m_Triggers, and a collider unregistered from a hook finds its pairs there.
    m_Triggers.swap(m_TriggersNow);
    m_Contacts.swap(m_ContactsNow);
}

namespace {


// Sends to the collider's object and, when different, to its body's object; `send` also gets the
// receiver's place: 0 for the collider's object, 1 for the body's.
template <class F>
void SendToOwners(const Ref<Collider>& self, F&& send) {
    Collider* c = self.Get();
    if (!c) return;
    GameObject* own = c->GetGameObject();
    Rigidbody* rb = c->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->GetGameObject() : nullptr;
    send(own, 0);
    // The first hook may have destroyed the collider, so it is checked again. A collider on the
    // body's own object is told only once.
    if (bodyObject && bodyObject != own && self.IsAlive()) send(bodyObject, 1);
}

// The bit of PairState::told for one receiver: side a or b, collider's object or body's.
uint8_t ToldBit(bool sideB, int place) { return static_cast<uint8_t>(1u << ((sideB ? 2 : 0) + place)); }

}  // namespace

void PhysicsWorld::DeliverReports() {
    // Hooks may destroy objects or disable colliders: every delivery checks both sides again.
    for (size_t i = 0; i < m_Reports.size(); ++i) {
        // A copy taken by index, so a hook that changes the list cannot leave this report
        // dangling.
        const Report r = m_Reports[i];
        if (!r.a.IsAlive() || !r.b.IsAlive()) continue;
        switch (r.kind) {
            case ReportKind::TriggerEnter: {
                // A pair that ended early (a collider left the world, perhaps from the hook that
                // heard the other side's enter) has already sent its exits: no enter after them.
                auto sendTo = [&](const Ref<Collider>& self, const Ref<Collider>& other, bool sideB) {
                    SendToOwners(self, [&](GameObject* go, int place) {
                        PairState* pair = FindKey(m_Triggers, r.key);
                        Collider* o = other.Get();
                        if (!pair || !o) return;
                        // The bits are 1 and 2 for a's object and its body's, 4 and 8 for b's. The
                        // mark is set before the hook runs, so if the hook itself ends the pair,
                        // this receiver still hears the exit.
                        pair->told |= ToldBit(sideB, place);
                        Lifecycle::SendTriggerEnter(go, o);
                    });
                };
                sendTo(r.a, r.b, false);
                sendTo(r.b, r.a, true);
                break;
            }
            case ReportKind::TriggerExit:
                SendExits(r.a, r.b, r.told);
                break;
            case ReportKind::CollisionEnter: {
                SendToOwners(r.a, [&](GameObject* go, int) {
                    if (r.b.IsAlive()) Lifecycle::SendCollisionEnter(go, r.forA);
                });
                SendToOwners(r.b, [&](GameObject* go, int) {
                    if (r.a.IsAlive()) Lifecycle::SendCollisionEnter(go, r.forB);
                });
                break;
            }
        }
    }
    m_Reports.clear();
}

// Takes the pairs out of both lists before it sends anything, so a hook that disables the other
// collider finds them gone and no exit goes out twice. Contacts end without a report.
void PhysicsWorld::ReportExitsOf(ColliderProxy& proxy) {
    std::vector<PairState> ended;
    auto takes = [&](const PairState& p) {
        uint32_t lo = static_cast<uint32_t>(p.key >> 32), hi = static_cast<uint32_t>(p.key);
        return lo == proxy.id || hi == proxy.id;
    };
    for (const PairState& p : m_Triggers) {
        if (takes(p)) ended.push_back(p);
    }
    // remove_if keeps the order of what remains, so the lists stay sorted for the key searches.
    m_Triggers.erase(std::remove_if(m_Triggers.begin(), m_Triggers.end(), takes), m_Triggers.end());
    m_Contacts.erase(std::remove_if(m_Contacts.begin(), m_Contacts.end(), takes), m_Contacts.end());
    for (const PairState& p : ended) SendExits(p.a, p.b, p.told);
}

void PhysicsWorld::SendExits(const Ref<Collider>& a, const Ref<Collider>& b, uint8_t told) {
    // Only receivers that heard the enter hear the exit.
    auto sendTo = [told](const Ref<Collider>& self, const Ref<Collider>& other, bool sideB) {
        SendToOwners(self, [&](GameObject* go, int place) {
            Collider* o = other.Get();
            // The other collider must still exist to be handed over. With told at 5 (1 + 4), both
            // colliders' own objects hear the exit and neither body's object does.
            if (o && (told & ToldBit(sideB, place))) Lifecycle::SendTriggerExit(go, o);
        });
    };
    sendTo(a, b, false);
    sendTo(b, a, true);
}

}  // namespace engine::detail
