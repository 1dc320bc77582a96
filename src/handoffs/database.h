#pragma once

#include <QString>

namespace handoffs {

// What callers set on the database-location window database before it shows.
struct databaseSetup {
    bool showSubmit = false; // make Submit (Command1) visible
};

// The back-office mode: makes Submit (Command4) visible; a confirmed Submit
// hands the chosen file (databaseChosen) to the window named here.
struct databaseBackOfficeSetup {
    QString caller;
};

// What database hands back in the back-office mode: the chosen file.
struct databaseChosen {
    QString path;
};

} // namespace handoffs
