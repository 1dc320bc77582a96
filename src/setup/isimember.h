#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/members.h"

#include <optional>

namespace setup {

// "Member Data": adds a guest member (Add, then the window closes) or
// rewrites the one the member list's Edit handed it (Update). Neither save
// reloads the list. Date boxes hold the short date form ("15/03/1980") or
// "-" for none.
class isiMember : public platform::EntryWindow {
public:
    static const QString Name;
    explicit isiMember(QWidget *parent = nullptr);

    // The member as the window holds it. Throws std::invalid_argument when a
    // number box (Text3, Text6, Text11) holds no number or a date box no date.
    Member record() const;
    // Starts from the load state, then shows the member.
    void setRecord(const Member &member);
    // Every box as the window loads: today's dates, 1 January 1990 as birth
    // date, "-" and "0" placeholders, nothing chosen in the lists; the
    // member shown before is forgotten and the window is in add mode, so an
    // Update writes nothing until setRecord() hands it a member again.
    void loadState();

    QLabel *Label1;                     // title band
    QLineEdit *Text12;                  // member number ("Member ID")
    QLineEdit *Text2;                   // id ("Auto Number"), locked
    QGroupBox *Frame1, *Frame2, *Frame3; // "Guest Data", "Others Data", "Last Visit"
    QLineEdit *Text5;                   // registered
    QDateEdit *DTPicker1;
    QLineEdit *Text8;                   // name
    QPlainTextEdit *Text9;              // address
    QLineEdit *Text10;                  // city
    QComboBox *Combo2;                  // kind of identity document
    QLineEdit *Text14, *Text13, *Text17; // ID number, telephone, e-mail
    QLineEdit *Text19;                  // place of birth
    QLineEdit *Text18;                  // date of birth, locked
    QDateEdit *DTPicker4;
    QLineEdit *Text20, *Text21;         // religion, job
    QComboBox *Combo3;                  // sex
    QLineEdit *Text24;                  // segment, locked
    QPushButton *Command5;              // segment picker
    QLineEdit *Text23, *Text1;          // country code and name
    QPushButton *Command4;              // nationality picker
    QPlainTextEdit *Text7;              // remark
    QLineEdit *Text4;                   // last visit
    QDateEdit *DTPicker2;
    QLineEdit *Text3, *Text6, *Text11;  // visits, nights, total nights
    QLineEdit *Text22;                  // purpose of visit
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildTop();
    void buildGuestFrame();
    void buildOthersFrame();
    void buildVisitFrame();
    void setEntryKeys();
    void wireEvents();
    void layOut();
    void layOutGuestFrame();
    void layOutOthersFrame();
    void layOutVisitFrame();

    // In add mode: says so and keeps the focus when the number is taken.
    bool numberFree();
    void sayNumberInUse();
    void saySegmentGone(const QString &segmen);

    bool m_closing = false;
    std::optional<Member> m_loaded; // as the list's Edit handed it
    qlonglong m_id = 0;             // the member's id (0 for a new one); Text2 shows it
    QString m_tgllahir;             // the birth date as stored ("-" none); Text18 shows it
    QString m_segmen;               // the segment picked or loaded; Text24 shows it
};

} // namespace setup
