#pragma once
// At every start Qt WebEngine reports its settings and Chromium logs its own passing errors on
// standard error; neither is anything a user can act on. Both stay off unless the environment
// sets KVD_WEBENGINE_LOG, for a developer looking into the engine. Warnings of Qt and the
// program's own reports are left as they are.

namespace kvd::ui {

// Before the application object is made.
void QuietenWebEngineLogging();

} // namespace kvd::ui
