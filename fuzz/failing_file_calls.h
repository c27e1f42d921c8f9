#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The system calls the table's store makes on the table, its temporary file and their folder,
// failed at the points a fuzz input chooses. The calls are caught at link time (--wrap for each
// of them, see CMakeLists.txt), so the store is the one that ships; every other file is left
// alone, and nothing fails while no plan is armed.
namespace failing_calls {

struct Plan {
    // Bit N: the Nth watched call (from 0) fails, with `error`.
    uint64_t failing = 0;
    int error = 0;
};

// Watches the files under `folder` named by `table` (and its temporary files) and the folder.
void Watch(const std::string& folder, const std::string& table);
void Arm(const Plan& plan);
// Ends the plan; how many calls failed.
int Disarm();
// Each whole write the store made to a watched file while armed, in order.
const std::vector<std::string>& Written();

} // namespace failing_calls
