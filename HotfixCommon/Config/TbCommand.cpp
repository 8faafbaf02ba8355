// The hand-written parts of TbCommand.
#include "HotfixCommon/Config/TbCommand.h"

namespace cfg {

std::vector<TbCommand::RecordPtr> TbCommand::GetGlobalCommands() const
{
    std::vector<RecordPtr> commands;
    for (const auto& command : m_DataList) {
        if (command->IsGlobal > 0) {
            commands.push_back(command);
        }
    }
    return commands;
}

} // namespace cfg
