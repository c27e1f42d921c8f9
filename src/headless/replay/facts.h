#pragma once

#include <string>

namespace glomper {

// The facts the code defines once that the scripts of the tests need, by their names in the
// code: the core's timings and sizes, the tiles that are also cell codes, the virtual keys and
// the resource ids. One JSON object of numbers, as `glomper-replay --facts` prints it.
std::string FactsJson();

} // namespace glomper
