#pragma once

namespace platform {
class WindowRegistry;
}

namespace core {

// Registers this folder's windows: the login "frmuser", the first-user
// window "frmFirstUser", the main window "MDIForm1", its dashboard "Menu",
// and the database-file windows "database", "databasebaru", "Optimasi2" and
// "Compress".
void registerCoreWindows(platform::WindowRegistry &registry);

// The program's start: loads the login window (which opens the hotel
// database and shows the splash), then shows the first-user window while
// no user may log in, else the login window. A user table that cannot be
// read is reported and ends the program.
void startProgram();

} // namespace core
