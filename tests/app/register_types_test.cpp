#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/bootstrap.hpp"
#include "engine/core/registry.hpp"

namespace {

struct TypeShape {
  const engine::TypeInfo* info = nullptr;
  const engine::TypeInfo* base = nullptr;
  bool creatable = false;
  std::vector<std::string> fields;
  bool operator==(const TypeShape&) const = default;
};

std::map<std::string, TypeShape> every_type() {
  const auto& registry = engine::TypeRegistry::global();
  std::map<std::string, TypeShape> out;
  for (const std::string& name : registry.names()) {
    const engine::TypeInfo* t = registry.find(name);
    TypeShape& s = out[name];
    s.info = t;
    s.base = t->base();
    s.creatable = t->creatable();
    for (const engine::FieldInfo* f : t->all_fields()) s.fields.push_back(f->name);
  }
  return out;
}

// The app registers once, but harnesses register again per test: a repeat of every module's
// registration must leave the same types, bases and fields, nothing twice.
TEST(RegisterTypes, EveryModuleRegisteredTwiceLeavesTheSameTypes) {
  app::register_all_types();
  const auto first = every_type();
  ASSERT_GT(first.size(), 100u);
  for (const auto& [name, shape] : first) {
    const std::set<std::string> unique(shape.fields.begin(), shape.fields.end());
    EXPECT_EQ(unique.size(), shape.fields.size()) << name << " has a field twice";
  }
  app::register_all_types();
  EXPECT_EQ(every_type(), first);
}

}  // namespace
