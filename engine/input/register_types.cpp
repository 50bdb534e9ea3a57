/*
 * Registers the base collider before the two types that name it as parent, each with one field
 * bound to its member.
 */
#include "engine/input/register_types.hpp"

#include "engine/core/registry.hpp"
#include "engine/input/collider2d.hpp"

namespace engine::input {

void register_types(TypeRegistry& registry) {
  registry.add<Collider2D>("Collider2D").field("offset", &Collider2D::offset);
  registry.add<BoxCollider2D>("BoxCollider2D", "Collider2D").field("size", &BoxCollider2D::size);
  registry.add<CircleCollider2D>("CircleCollider2D", "Collider2D").field("radius", &CircleCollider2D::radius);
}

}  // namespace engine::input
