#pragma once

#include "platform/rows.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace reports {

// What View does for one report code: run a builder, or show a dialog with
// its one hidden "Tampilkan" button made visible (and a caption set and a
// list filled where the report needs them).
struct CatalogueEntry {
    QString kode;
    // A builder: the catalogue window and its progress bar.
    std::function<void(QWidget *window, QProgressBar *P1)> build;
    // A dialog: its window name, the button to show, an optional caption
    // (control, text) and the SQL of the list for its Combo1.
    QString dialog;
    QString button;
    QString captionControl;
    QString caption;
    QString listSql;
};

// The entry of a code compared exactly (case and blanks included); null
// for a code the catalogue does not run (not in the table, or its builder
// or dialog not built yet).
const CatalogueEntry *findCatalogueEntry(const QString &kode);

// The reports of one tab of the catalogue (kode, laporan), in the order of
// the table: those whose grup holds the tab's letter. Throws DbError.
platform::Rows catalogueReports(const QSqlDatabase &db, const QString &tabLetter);

} // namespace reports
