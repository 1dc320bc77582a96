/*
 * Links seven kinds of hotel booking to accounts of the accounting file, lets the clerk choose
 * where that file lies, and stores both together. load() fills the window from the hotel database
 * and the location file; the pickers' answers arrive through the handlers set up in takeChoices()
 * and change only members and boxes. Nothing is stored until submit() passes the loaded accounts,
 * the current ones and the location to saveBackOfficeLink. A kind is addressed by its index, so
 * KindTexts, tabOf, m_kinds and m_accounts must keep the same order.
 */
#include "accounting/penghubung.h"

#include "accounting/Dperkiraan_sok.h"
#include "accounting/backofficelink.h"
#include "core/connection.h"
#include "core/databaselocation.h"
#include "handoffs/database.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/programfolder.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"
#include "records/recorduse.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounting {

const QString penghubung::Name = QStringLiteral("penghubung");

namespace {

// The export window reads the same file into its database location box, so the path stored here is
// the one it starts with.
const QString LocationFile = QStringLiteral("Lokasi2.txt");
const QString SavedText = QStringLiteral(" Data Sudah di simpan ");

// kind is the key handed to the account picker; caption and explanation are shown on the tab. The
// texts are read as Latin-1, so characters outside that set would come out wrong.
struct KindText {
    const char *kind, *caption, *explanation;
};
// In the order of LinkKinds.
const KindText KindTexts[] = {
    {"kas", "Kas ",
     "Perkiraan untuk menampung sementara total dari Kas Masuk dan Kas Keluar yang di lakukan oleh kasir yang tidak "
     "berhubungan dengan tagihan kamar"},
    {"bya", "Biaya", "Perkiraan sementara untuk menampung Biaya yang sudah di catat sebagai kas keluar oleh kasir"},
    {"pnd", "Pendapatan",
     "Perkiraan sementara untuk menampung pendapatan yang sudah dicatat sebagai kas masuk oleh kasir"},
    {"tag", "Tagihan Kamar",
     "Perkiraan untuk menampung perubahan yang terjadi pada penambahan atau pengurangan (Pembayaran) yang di lakukan "
     "oleh tamu pada tagihannya"},
    {"tax", "Tax (Pajak)", "Perkiraan untuk menampung nilai hutang pajak (PPN) yang di pungut dari tamu"},
    {"svc", "Service",
     "Perkiraan untuk menampung tambahan pendapatan (service) yang di kumpulkan dari seluruh pendapatan, yang "
     "nantinya di bagikan rata kepada seluruh karyawan"},
    {"dep", "Advance Deposit",
     "Perkiraan untuk menampung nilai total dari deposit tamu yang sudah di titipkan kepada hotel sebelum tamu "
     "tersebut datang untuk check in"},
};

// A button that opens a choice: a down arrow, just wider than it is high.
QPushButton *chooserButton(QWidget *parent, const char *name)
{
    QPushButton *b = platform::button(parent, name, QStringLiteral("\u25BC"));
    // Measured from the button's own size hint, so it follows the style and font: a hint 24 high
    // gives a width of 32.
    b->setFixedWidth(b->sizeHint().height() + 8);
    return b;
}

} // namespace

// The helpers depend on their order: accountBoxes() fills m_kinds, which layOutAccountTabs() walks
// through, and locationTab() creates Command9, which is connected below.
penghubung::penghubung(QWidget *parent) : QWidget(parent)
{
    using platform::label;
    setWindowTitle(QStringLiteral("Back Office Link"));
    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Back Office Link"));
    Label5 = label(this,
                   QStringLiteral("Isikan dengan nomor perkiraan yang ada di Program Corvantis Accounting Anda, agar "
                                  "terjadi jurnal secara otomatis saat Anda melakukan Export"),
                   "Label5");
    Label5->setWordWrap(true);

    SSTab1 = platform::named(new QTabWidget(this), "SSTab1");
    // Made without a parent, since addTab() hands each page to the tab widget. They exist before
    // the boxes because each box is created as a child of its page.
    QWidget *tabs[] = {new QWidget, new QWidget, new QWidget, new QWidget};
    SSTab1->addTab(tabs[0], QStringLiteral("Kas Kecil"));
    SSTab1->addTab(tabs[1], QStringLiteral("Tagihan Kamar"));
    SSTab1->addTab(tabs[2], QStringLiteral("Tax And Service"));
    SSTab1->addTab(tabs[3], QStringLiteral("Lokasi Corvantis Accounting"));

    accountBoxes(tabs);
    layOutAccountTabs(tabs);
    locationTab(tabs[3]);

    Command1 = platform::button(this, "Command1", QStringLiteral("Submit"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Exit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label5);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    connect(Command9, &QPushButton::clicked, this, &penghubung::chooseDatabase);
    connect(Command1, &QPushButton::clicked, this, &penghubung::submit);
    // Closing without Submit drops the picks: until then they live only in this window's members.
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    takeChoices();
}

// The code and name boxes and the pick button of each kind, on their tabs:
// kas above bya above pnd; tag above dep; tax above svc.
void penghubung::accountBoxes(QWidget *const tabs[])
{
    tkaskode = platform::readOnlyField(tabs[0], "tkaskode");
    tkasdesc = platform::readOnlyField(tabs[0], "tkasdesc");
    Command2 = chooserButton(tabs[0], "Command2");
    tbiayakode = platform::readOnlyField(tabs[0], "tbiayakode");
    tbiayadesc = platform::readOnlyField(tabs[0], "tbiayadesc");
    Command4 = chooserButton(tabs[0], "Command4");
    tpendkode = platform::readOnlyField(tabs[0], "tpendkode");
    tpenddesc = platform::readOnlyField(tabs[0], "tpenddesc");
    Command5 = chooserButton(tabs[0], "Command5");
    ttagkode = platform::readOnlyField(tabs[1], "ttagkode");
    ttagdesc = platform::readOnlyField(tabs[1], "ttagdesc");
    Command6 = chooserButton(tabs[1], "Command6");
    tdepkode = platform::readOnlyField(tabs[1], "tdepkode");
    tdepdesc = platform::readOnlyField(tabs[1], "tdepdesc");
    Command10 = chooserButton(tabs[1], "Command10");
    ttaxkode = platform::readOnlyField(tabs[2], "ttaxkode");
    ttaxdesc = platform::readOnlyField(tabs[2], "ttaxdesc");
    Command7 = chooserButton(tabs[2], "Command7");
    tsvckode = platform::readOnlyField(tabs[2], "tsvckode");
    tsvcdesc = platform::readOnlyField(tabs[2], "tsvcdesc");
    Command8 = chooserButton(tabs[2], "Command8");
    // Listed in the order of the kinds, not of creation: dep was created fifth, to follow tag in
    // the tab order, but is the last kind, index 6. An entry in the wrong place would store an
    // account under another kind.
    m_kinds = {KindControls{tkaskode, tkasdesc, Command2}, {tbiayakode, tbiayadesc, Command4},
               {tpendkode, tpenddesc, Command5},           {ttagkode, ttagdesc, Command6},
               {ttaxkode, ttaxdesc, Command7},             {tsvckode, tsvcdesc, Command8},
               {tdepkode, tdepdesc, Command10}};
}

void penghubung::layOutAccountTabs(QWidget *const tabs[])
{
    using platform::label;
    // One block per kind on its tab: caption, code, name, pick, explanation.
    const int tabOf[] = {0, 0, 0, 1, 2, 2, 1};
    QGridLayout *grids[3] = {new QGridLayout(tabs[0]), new QGridLayout(tabs[1]), new QGridLayout(tabs[2])};
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        // For dep, index 6, tabOf gives 1, so its block lands on the second tab below that of tag,
        // index 3.
        QGridLayout *g = grids[tabOf[i]];
        QWidget *tab = tabs[tabOf[i]];
        // rowCount() gives the next free row. A block takes two rows, so one whose boxes stand in
        // row 1 has its explanation in row 2, and the next kind on that tab starts in row 3.
        const int row = g->rowCount();
        QLabel *caption = label(tab, QString::fromLatin1(KindTexts[i].caption));
        g->addWidget(caption, row, 0);
        g->addWidget(m_kinds.at(i).kode, row, 1);
        g->addWidget(m_kinds.at(i).desc, row, 2);
        g->addWidget(m_kinds.at(i).pick, row, 3);
        QLabel *explanation = label(tab, QString::fromLatin1(KindTexts[i].explanation));
        explanation->setWordWrap(true);
        // The caption names both boxes of its kind (the account's code and
        // its name); the explanation under them describes them. Left to
        // itself the explanation would name the next kind's code box, which
        // stands below it, and leave that kind's caption naming nothing.
        caption->setBuddy(m_kinds.at(i).kode);
        explanation->setBuddy(m_kinds.at(i).kode);
        // Trimmed because a caption may end in a space, as that of kas does.
        m_kinds.at(i).desc->setAccessibleName(caption->text().trimmed());
        for (QLineEdit *box : {m_kinds.at(i).kode, m_kinds.at(i).desc})
            box->setAccessibleDescription(explanation->text());
        // Spans the three columns of code, name and button, leaving the caption's column free.
        g->addWidget(explanation, row + 1, 1, 1, 3);
        const QString kind = QString::fromLatin1(KindTexts[i].kind);
        // kind is captured by value, because the click comes long after this pass of the loop has
        // ended.
        connect(m_kinds.at(i).pick, &QPushButton::clicked, this, [this, kind] { pickAccount(kind); });
    }
    for (QGridLayout *g : grids) {
        // The name column takes the spare width. The empty row after the last block takes the
        // spare height, so the blocks stay together at the top.
        g->setColumnStretch(2, 1);
        g->setRowStretch(g->rowCount(), 1);
    }
}

// The fourth tab: where the accounting file lies.
void penghubung::locationTab(QWidget *tab)
{
    using platform::label;
    Label16 = label(tab, QStringLiteral("Pilih Lokasi"), "Label16");
    Label15 = label(tab,
                    QStringLiteral("PIlih Lokasi database Corvantis Accounting (Back Office) untuk menampung hasil "
                                   "EXPORT jurnal Corvantis Hotel"),
                    "Label15");
    Label15->setWordWrap(true);
    // Read-only, so the path can change only through the database window that chooseDatabase()
    // opens.
    Text7 = platform::readOnlyField(tab, "Text7");
    Command9 = chooserButton(tab, "Command9");
    auto *location = new QGridLayout(tab);
    location->addWidget(Label16, 0, 0);
    location->addWidget(Text7, 0, 1);
    location->addWidget(Command9, 0, 2);
    location->addWidget(Label15, 1, 1, 1, 2);
    location->setColumnStretch(1, 1);
    // The empty third row takes the spare height and keeps the path and its explanation at the
    // top.
    location->setRowStretch(2, 1);
}

// A kind's account or the accounting file chosen in their pickers.
void penghubung::takeChoices()
{
    onHandoff<LinkAccountChosen>([this](const LinkAccountChosen &chosen) {
        // A kind that is not in the list gives a negative index and is ignored; cast to an
        // unsigned index it would lie far outside the arrays.
        const int i = linkKindIndex(chosen.kind);
        if (i < 0)
            return;
        showAccount(std::size_t(i), LinkAccount{chosen.perkiraan, chosen.deskripsi});
        // Puts the focus back on the button of the kind just chosen, so that keyboard work goes on
        // from there.
        m_kinds.at(std::size_t(i)).pick->setFocus();
    });
    onHandoff<handoffs::databaseChosen>([this](const handoffs::databaseChosen &chosen) {
        // Held in memory only; the location file is written no earlier than on Submit.
        m_location = chosen.path;
        Text7->setText(chosen.path);
    });
}

// The accounts and the location are read separately, so the location is shown even if the accounts
// could not be read.
void penghubung::load()
{
    platform::guarded(this, [this] {
        const LinkAccounts accounts = readLinkAccounts(core::hotelDb());
        // m_loaded keeps the accounts as read, while later picks change m_accounts alone. submit()
        // passes both, so the stored state the clerk started from must not be overwritten by a
        // pick.
        m_loaded = accounts;
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            showAccount(i, accounts.at(i));
    });
    m_location = platform::readLocationFile(platform::programFile(LocationFile)).value_or(QString());
    Text7->setText(m_location);
}

// Loading and picking both go through here, which keeps m_accounts, the values to be saved, in
// step with the boxes on screen.
void penghubung::showAccount(std::size_t kind, const LinkAccount &account)
{
    m_accounts.at(kind) = account;
    m_kinds.at(kind).kode->setText(account.perkiraan);
    m_kinds.at(kind).desc->setText(account.deskripsi);
}

// The chosen account does not come back as a result of this call; it arrives later as
// LinkAccountChosen. Because the picker uses the stored location, a path newly chosen on the
// fourth tab affects its list only after Submit.
void penghubung::pickAccount(const QString &kind)
{
    // The picker lists the accounting file as last stored, on its own
    // connection; this window's rows stay on the hotel connection.
    platform::windows().show(Dperkiraan_sok::Name);
    // Looked up after show(), which is what opens the window; if there is still none, the click
    // has no further effect.
    auto *picker = platform::windows().find<Dperkiraan_sok>(Dperkiraan_sok::Name);
    if (!picker)
        return;
    // The list is filled first and then narrowed to the accounts that suit this kind.
    picker->isi_data();
    picker->showOnlySelect(picker->linkSelect(kind));
}

void penghubung::chooseDatabase()
{
    // Passes this window's own name along; the chosen path comes back through the databaseChosen
    // handler.
    platform::windows().show(core::database::Name, handoffs::databaseBackOfficeSetup{Name});
}

// Accounts and location go into one call. On a failure or a refusal the window stays open with all
// picks in place; only a successful save closes it.
void penghubung::submit()
{
    LinkSaveResult result;
    if (!platform::guarded(this,
                           [&] {
                               result = saveBackOfficeLink(core::hotelDb(), m_loaded, m_accounts, m_location,
                                                           platform::programFile(LocationFile));
                           },
                           platform::texts::ProcessFailed))
        return;
    if (result.goneAccount) {
        // Another desk removed from the chart an account the link names: the
        // export would refuse it, so nothing is stored and the clerk picks another.
        platform::notice(records::recordGoneText(QStringLiteral("Perkiraan ") + *result.goneAccount), QString(), this);
        // Returns before the saved notice and close(), so the clerk can replace just the account
        // that is gone and submit again.
        return;
    }
    platform::notice(SavedText, QString(), this);
    close();
}

} // namespace accounting
