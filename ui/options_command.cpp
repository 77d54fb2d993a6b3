#include "ui/options_command.h"
#include "ui/frm_main.h"
#include "ui/frm_options.h"
#include "ui/mod_forms.h"

namespace kvd::ui {

void ShowOptions(frmMain& window) {
    kvd::ui::ShowBusyPointer();
    // Its Load puts the pointer back to the arrow.
    frmOptions options(&window);
    options.exec();
}

} // namespace kvd::ui
