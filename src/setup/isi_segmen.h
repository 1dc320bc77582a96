#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/segments.h"

namespace setup {

// "Add Segmentation": adds market segments, one after the other; it has no
// update mode.
class isi_segmen : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isi_segmen(QWidget *parent = nullptr);

    QLabel *Label1;   // title band
    QLineEdit *Text1; // code ("Id"), at most 10 characters
    QLineEdit *Text2; // description
    QPushButton *Command1, *Command2; // Add, Exit

    // The segment as the window holds it, and the segment to show.
    Segment record() const;
    void setRecord(const Segment &segment);

protected:
    bool saveNew() override;
    bool saveChanges() override { return false; }
    void resetForNext() override;
};

} // namespace setup
