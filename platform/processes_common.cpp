#include "platform/processes.h"

namespace platform::processes {

bool tasklistHasImage(const std::string &output, const std::string &name)
{
    if (name.empty())
        return false;
    // The image name is the first field of its line, quoted.
    const std::string field = "\"" + name + "\"";
    for (std::size_t at = output.find(field); at != std::string::npos;
         at = output.find(field, at + 1)) {
        if (at == 0 || output[at - 1] == '\n')
            return true;
    }
    return false;
}

} // namespace platform::processes
