// What a component hears of 2D contacts: a component that also derives IContactListener2D gets
// the enter and exit calls of the colliders on its object (and, for a body whose colliders sit on
// child objects, of those too). The calls come after the physics step that found the contact
// (see Physics2D), in the order the contacts began or ended. As in the engine these components
// mirror, they reach a component whether it is enabled or not (a detector that keeps its contacts
// while switched off relies on it); an object destroyed before the dispatch hears nothing.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <memory>

namespace Platform::Physics2D {

class Collider2D;
class Rigidbody2D;

// A solid contact as one side sees it.
struct Collision2D
{
    std::shared_ptr<Collider2D> collider;      // the other side's collider
    std::shared_ptr<Collider2D> otherCollider; // this side's
    std::shared_ptr<Rigidbody2D> rigidbody;    // the other side's body (null for a static collider)
    Engine::Vector2 point;                     // a contact point when the contact began (world units)
    Engine::Vector2 normal;                    // from this side toward the other
};

class IContactListener2D
{
public:
    virtual ~IContactListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(const std::shared_ptr<Collider2D>& /*other*/) {}
    virtual void OnTriggerExit2D(const std::shared_ptr<Collider2D>& /*other*/) {}
};

} // namespace Platform::Physics2D
