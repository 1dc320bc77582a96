/*
 * Builds a borderless picker over the detail accounts of the chart and sends the highlighted one
 * to the window that wants it. load opens the accounting connection before isi_data reads the rows
 * into m_rows, from which the base list window fills the grid. Each move of the highlight updates
 * the base's selection, and a Select then goes through pickedAccount, which looks the code up
 * again and lets the answer go out only if the row is still found. The Selects start hidden;
 * linkSelect finds the one for a link kind and showOnlySelect makes it the visible one.
 */
#include "accounting/Dperkiraan_sok.h"

#include "accounting/backofficelink.h"
#include "accounting/chartofaccounts.h"
#include "accounting/penghubung.h"
#include "core/connection.h"
#include "handoffs/Dperkiraan_sok.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "platform/controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

#include <exception>

namespace accounting {

const QString Dperkiraan_sok::Name = QStringLiteral("Dperkiraan_sok");

namespace {

// A child widget paints its palette's Window colour only with autoFillBackground on, so without
// that flag the frame's grey would not show. One value fills all three colour channels: 192 gives
// the darker window, 224 the lighter frame.
void fillBackground(QWidget *widget, int grey)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(grey, grey, grey));
    widget->setPalette(palette);
}

} // namespace

Dperkiraan_sok::Dperkiraan_sok(QWidget *parent) : ListWindow(parent)
{
    using platform::button;
    using platform::named;
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Chart Of Account"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    fillBackground(this, 192);

    Frame1 = named(new QFrame(this), "Frame1");
    fillBackground(Frame1, 224);
    Label1 = platform::titleBand(Frame1, "Label1", QStringLiteral("Chart Of Account List"));
    ListView1 = named(new platform::Grid(Frame1), "ListView1");
    ListView1->setHeadings({QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Group")});
    ListView1->setColumnWidthsTwips({1400, 2900, 1500});
    ComExit = button(Frame1, "ComExit", QStringLiteral("Exit"));

    setGrid(ListView1);
    setButtons({.exit = ComExit});
    // Each pick reads the chosen account again: one another desk removed
    // from the chart since the list was read is refused, the list stays open.
    const auto linkSelectFor = [this](const char *objectName, const char *kind) {
        // Captured by value below, because the handler runs long after this constructor has
        // returned and a reference to a local would dangle.
        const QString key = QString::fromLatin1(kind);
        return addCheckedSelect(QString::fromLatin1(objectName), penghubung::Name, [this, key] {
            const std::optional<Account> account = pickedAccount();
            if (account)
                platform::windows().deliver(penghubung::Name,
                                            LinkAccountChosen{key, account->perkiraan, account->deskripsi});
            return account.has_value();
        });
    };
    // Added in the order Enter and double-click try the visible ones.
    cmdPilih = linkSelectFor("cmdPilih", "kas");
    cmdpilihbiaya = linkSelectFor("cmdpilihbiaya", "bya");
    cmdpilihpend = linkSelectFor("cmdpilihpend", "pnd");
    cmdpilihtag = linkSelectFor("cmdpilihtag", "tag");
    cmdpilihtax = linkSelectFor("cmdpilihtax", "tax");
    cmdpilihsvc = linkSelectFor("cmdpilihsvc", "svc");
    // Makes the same checked pick as the link Selects, but its message carries no kind and goes to
    // another window, so it cannot use linkSelectFor.
    cmdpilihpos = addCheckedSelect(QStringLiteral("cmdpilihpos"), handoffs::windows::isipos, [this] {
        const std::optional<Account> account = pickedAccount();
        if (account)
            platform::windows().deliver(handoffs::windows::isipos,
                                        handoffs::Dperkiraan_sokChosen{account->perkiraan, account->deskripsi});
        return account.has_value();
    });
    CmdPilihDep = linkSelectFor("CmdPilihDep", "dep");
    // The highlighted account is the chosen one, however the highlight moved.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { takeSelection(current.isValid() ? current.row() : -1); });
    // The filter gets the grid's key presses before the grid does, which is what lets eventFilter
    // take over Home and End.
    ListView1->installEventFilter(this);

    // This is the order on screen, left to right. It is separate from the order the buttons were
    // added in above, so rearranging it does not change which Select Enter takes.
    const std::initializer_list<QPushButton *> selects = {cmdpilihpos, cmdPilih, cmdpilihbiaya, cmdpilihpend,
                                                          cmdpilihtag, CmdPilihDep, cmdpilihtax, cmdpilihsvc};
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : selects) {
        b->setParent(Frame1);
        // Hidden explicitly, since a child that is not would appear together with its parent. A
        // box layout gives hidden widgets no room, so the Select shown later sits at the left end
        // of the row.
        b->hide();
        b->setMinimumSize(platform::twipsSize(1935, 735));
        buttons->addWidget(b);
    }
    ComExit->setMinimumSize(platform::twipsSize(1935, 735));
    buttons->addStretch();
    buttons->addWidget(ComExit);
    auto *inner = new QVBoxLayout(Frame1);
    // With no top or left margin the title band meets the frame's edge there; body puts the left
    // margin back for the grid and the buttons.
    inner->setContentsMargins(0, 0, platform::twipsToPixels(120), platform::twipsToPixels(120));
    inner->addWidget(Label1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(platform::twipsToPixels(120), 0, 0, 0);
    body->addWidget(ListView1, 1);
    body->addLayout(buttons);
    inner->addLayout(body, 1);
    auto *outer = new QVBoxLayout(this);
    const int margin = platform::twipsToPixels(120);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->addWidget(Frame1);
    resize(platform::twipsSize(6375, 7095));
}

QPushButton *Dperkiraan_sok::linkSelect(const QString &kind) const
{
    // Position i must hold the button of kind i in LinkKinds: index 6, for example, gives
    // CmdPilihDep. A kind added to LinkKinds without a button here still compiles and leaves a
    // null pointer in the last place.
    const std::array<QPushButton *, LinkKinds.size()> byKind = {cmdPilih,    cmdpilihbiaya, cmdpilihpend, cmdpilihtag,
                                                                cmdpilihtax, cmdpilihsvc,   CmdPilihDep};
    const int i = linkKindIndex(kind);
    // The sign is tested before the cast, because a negative index turned into size_t becomes huge
    // and at() would throw.
    return i < 0 ? nullptr : byKind.at(std::size_t(i));
}

void Dperkiraan_sok::showOnlySelect(QPushButton *select)
{
    // A null select, which linkSelect returns for an unknown kind, equals none of these buttons
    // and so hides them all.
    for (QPushButton *b : {cmdpilihpos, cmdPilih, cmdpilihbiaya, cmdpilihpend, cmdpilihtag, CmdPilihDep, cmdpilihtax,
                           cmdpilihsvc})
        b->setVisible(b == select);
}

bool Dperkiraan_sok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // An empty list leaves the key to the base class, as End would otherwise ask for row -1.
        // With 12 rows End goes to row 11. Returning true keeps the grid from acting on the same
        // key as well.
        if ((key == Qt::Key_Home || key == Qt::Key_End) && ListView1->rowCount() > 0) {
            ListView1->goToRow(key == Qt::Key_Home ? 0 : ListView1->rowCount() - 1);
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

std::optional<Account> Dperkiraan_sok::pickedAccount()
{
    const QString perkiraan = selected(int(m_rows.columns.indexOf(QLatin1String("perkiraan")))).toString();
    std::optional<Account> account;
    // A failed read and a missing account end differently: the first returns without the notice
    // below, so the clerk is not told that an account is gone when it merely could not be read.
    if (!platform::guardedRead(this, [&] { account = findAccount(core::backOfficeDb(), perkiraan); }))
        return std::nullopt;
    if (!account)
        platform::notice(accountMissingText(perkiraan), QString(), this);
    return account;
}

void Dperkiraan_sok::load()
{
    core::OpenBackOfficeDatabase();
    isi_data();
}

void Dperkiraan_sok::isi_data()
{
    try {
        m_rows = detailAccounts(core::backOfficeDb());
    } catch (const std::exception &e) {
        qWarning("Dperkiraan_sok: %s", e.what());
        // When the read throws, the assignment above has not happened and m_rows still holds the
        // previous list. Clearing it keeps the refill below from offering stale accounts.
        m_rows = {};
        platform::critical(QStringLiteral("Daftar perkiraan tidak dapat dibaca dari database akuntansi."),
                           platform::texts::Pesan, this);
    }
    ListWindow::isi_data(); // fills the list from m_rows; the first account is the chosen one
}

} // namespace accounting
