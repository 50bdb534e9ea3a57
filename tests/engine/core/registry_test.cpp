/*
 * Checks what repeating a registration does: pointers to a type's info stay valid while its fields
 * and methods are replaced. A base and a derived component are registered twice, then the base
 * once more with a method left out, and the results are read through pointers taken before the
 * repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.hpp"

namespace {

class Shape : public engine::Component {
 public:
  int size = 1;
  void Grow() { ++size; }
};

class Dot : public Shape {
 public:
  std::string colour = "red";
};

std::vector<std::string> field_names(const engine::TypeInfo& type) {
  std::vector<std::string> out;
  // all_fields() includes inherited fields, the type's own first, so Dot gives colour, then size.
  for (const engine::FieldInfo* f : type.all_fields()) out.push_back(f->name);
  return out;
}

TEST(TypeRegistry, RegisteringANameAgainKeepsItsTypeInfoAndReplacesItsMembers) {
  // A local registry keeps these types out of the global one.
  engine::TypeRegistry registry;
  const auto register_both = [&registry] {
    registry.add<Shape>("Shape").field("size", &Shape::size).method("Grow", &Shape::Grow);
    registry.add<Dot>("Dot", "Shape").field("colour", &Dot::colour);
  };
  register_both();
  const engine::TypeInfo* shape = registry.find("Shape");
  const engine::TypeInfo* dot = registry.find("Dot");
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(dot, nullptr);
  const auto made_before = dot->create();

  register_both();
  EXPECT_EQ(registry.find("Shape"), shape);
  EXPECT_EQ(registry.find("Dot"), dot);
  EXPECT_EQ(registry.of(*made_before), dot) << "a component made before the repeat keeps its type";
  EXPECT_EQ(dot->base(), shape);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"Dot", "Shape"}));
  EXPECT_EQ(field_names(*dot), (std::vector<std::string>{"colour", "size"})) << "no field twice";
  EXPECT_NE(dot->method("Grow"), nullptr);
  EXPECT_EQ(dot->field("colour")->write(*made_before), "red");

  // The latest registration is the one that holds: a member left out of it is gone.
  registry.add<Shape>("Shape").field("size", &Shape::size);
  EXPECT_EQ(dot->base(), shape);
  // Dot wasn't registered again, yet it loses Grow: inherited methods are looked up through the
  // base's current info.
  EXPECT_EQ(dot->method("Grow"), nullptr);
  EXPECT_EQ(field_names(*dot), (std::vector<std::string>{"colour", "size"}));
}

}  // namespace
