#pragma once

namespace shell {

// Registers the shell scenes' component types.
void register_types();

}  // namespace shell
