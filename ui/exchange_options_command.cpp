#include "ui/file_exchange_commands.h"
#include "ui/frm_main.h"
#include "ui/frm_options.h"
#include "ui/mod_forms.h"

namespace modOptionsCommand {

void ShowOptions(frmMain& window) {
    modForms::ShowBusyPointer();
    // Its Load puts the pointer back to the arrow.
    frmOptions options(&window);
    options.exec();
}

} // namespace modOptionsCommand
