#pragma once

#include <iosfwd>
#include <string>

#include "app/headless/HeadlessSession.hpp"

namespace voxtrench {

struct RunnerOptions {
    SessionOptions session;
    float dt = 1.0f / 60.0f;
    // A file, or "-" for standard input.
    std::string script = "-";
    // The debug log written, into the dumps too, whatever the settings say.
    bool log = false;
};

// Plays a script against a headless session; dumps go to `out`, problems to `err`. Returns the
// process's exit status: 2, with one line naming the problem, for a frame step that is not a
// finite number of seconds from 0.0001 to 1, a data folder that cannot be used, a script that
// cannot be read (a folder, a device, more than 1 MiB) or has a bad line; then nothing runs and
// nothing is written.
int RunHeadless(const RunnerOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err);

}  // namespace voxtrench
