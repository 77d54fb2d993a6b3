#include "ui/file_exchange_commands.h"

// Placeholders until the exchange commands land.
namespace modFileExchange {
void ImportUtf8(frmMain&, bool) {}
void ExportUtf8(frmMain&, bool) {}
void SaveAsHtml(frmMain&) {}
} // namespace modFileExchange

namespace modConvertCommand {
void Convert(frmMain&) {}
} // namespace modConvertCommand

namespace modOptionsCommand {
void ShowOptions(frmMain&) {}
} // namespace modOptionsCommand
