/*
 * Prints a received-data file as dump's JSON by handing dump's printer the received-data loader.
 */
#include "ImportCommand.h"

#include "DumpCommand.h"

namespace ImportCommand {

int run(const std::string& path)
{
    return DumpCommand::print(path, LoadedDocument::receive);
}

} // namespace ImportCommand
