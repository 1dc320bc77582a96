/*
 * Builds a borderless picker over the accounting database's active customers and hands the chosen
 * row back as four strings. The constructor creates the controls and registers the grid, the
 * buttons and the answer with the ListWindow base. load() opens the accounting database before it
 * fills the list, and both listRows() and the search in cari1() read through that same connection.
 */
#include "setup/Dpelanggan2.h"

#include "core/connection.h"
#include "handoffs/dpelanggan2.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "setup/customers.h"
#include "setup/isitravel.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

const QString Dpelanggan2::Name = QStringLiteral("Dpelanggan2");

namespace {

// The palette is copied, changed and set back because palette() gives read-only access. Without
// auto-fill a child widget such as Frame1 would not paint its Window colour.
void fillBackground(QWidget *widget, std::uint32_t bgr)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::bgrColor(bgr));
    widget->setPalette(palette);
}

// Sizes are set with setPointSizeF because the callers pass quarter points, such as 11.25, which
// an integer size would lose.
QFont calibri(double points, bool bold = false)
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

Dpelanggan2::Dpelanggan2(QWidget *parent) : ListWindow(parent)
{
    using platform::button;
    using platform::named;
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Travel Agent"));
    // The flag is added to those already set, so the window keeps its type and loses only its
    // frame.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    fillBackground(this, 0xC0C0C0);

    Frame1 = named(new QFrame(this), "Frame1");
    fillBackground(Frame1, 0xE0E0E0);
    Frame1->setToolTip(QStringLiteral(" Jika data pelanggan tidak ada di daftar, Anda bisa menambahkan dari menu "
                                      "PENJUALAN - PELANGGAN "));
    Label1 = platform::titleBand(Frame1, "Label1", QStringLiteral("Travel Agent List"));
    FlexGrid = named(new platform::Grid(Frame1), "FlexGrid");
    // The empty heading pairs with the zero width below: column 0 exists but takes no room, so
    // Kode is column 1.
    FlexGrid->setHeadings({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Pelanggan")});
    FlexGrid->setColumnWidthsTwips({0, 1200, 4180});
    FlexGrid->setMinimumSize(platform::twipsSize(5655, 4740));

    auto *searchLabel = platform::label(Frame1, QStringLiteral("Name / ID"), "Label2");
    searchLabel->setFont(calibri(11.25, true));
    Text1 = platform::field(Frame1, "Text1", QString());
    Text1->setFont(calibri(14.25));
    Text1->setMinimumWidth(platform::twipsToPixels(2895)); // its height is its larger font's
    Text1->setToolTip(QStringLiteral(" Tulis Nama pelanggan yang di cari ( atau tulis kode jika pencarian "
                                     "berdasarkan kode) kemudian tekan Enter atau klik tombol cari "));
    Command3 = button(Frame1, "Command3", QStringLiteral("Search"));
    platform::colourButton(Command3, 8421376);
    Command3->setMinimumSize(platform::twipsSize(1455, 375));
    // Text1 starts empty and textChanged has not fired yet, so the button is disabled by hand
    // here. Enter is not held back this way: returnPressed reaches cari1 even with an empty text.
    Command3->setEnabled(false);
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &text) { Command3->setEnabled(!text.isEmpty()); });
    connect(Command3, &QPushButton::clicked, this, &Dpelanggan2::cari1);
    connect(Text1, &QLineEdit::returnPressed, this, &Dpelanggan2::cari1);

    cmdKeluar = button(Frame1, "cmdKeluar", QStringLiteral("Exit"));
    platform::colourButton(cmdKeluar, 192);
    setGrid(FlexGrid);
    setButtons({.exit = cmdKeluar});
    cmdPilih = addSelect(QStringLiteral("cmdPilih"), isitravel::Name);
    // QWidget::setParent hides the widget it moves, so show() has to come after it.
    cmdPilih->setParent(Frame1);
    cmdPilih->show(); // its one caller: visible from the start
    platform::colourButton(cmdPilih, 14183726);
    // The four values are read when the lambda is called, not now. They are matched to the struct
    // by position and are all strings, so a swapped pair would still compile.
    answerWith([this] {
        return handoffs::Dpelanggan2Chosen{selected("kode").toString(), selected("nama").toString(),
                                           selected("perkiraan").toString(), selected("deskripsi").toString()};
    });

    for (QPushButton *b : {cmdPilih, cmdKeluar})
        b->setMinimumSize(platform::twipsSize(1935, 735));
    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(Text1, 1);
    search->addWidget(Command3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPilih);
    buttons->addStretch();
    buttons->addWidget(cmdKeluar);
    // Only the grid has a stretch factor here, so it takes the extra height when the window grows.
    auto *inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label1);
    inner->addWidget(FlexGrid, 1);
    inner->addLayout(search);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    // At 96 dpi, 15 twips make a pixel, so 120 twips are an 8 pixel margin.
    const int margin = platform::twipsToPixels(120);
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->addWidget(Frame1);
    resize(platform::twipsSize(6135, 6960));
}

void Dpelanggan2::load()
{
    core::OpenBackOfficeDatabase();
    isi_data();
}

platform::Rows Dpelanggan2::listRows()
{
    return activeCustomers(core::backOfficeDb());
}

// The query is passed as a lambda, so Text1 is read when showSearch runs it.
void Dpelanggan2::cari1()
{
    showSearch(Text1, [this] { return activeCustomersContaining(core::backOfficeDb(), Text1->text()); });
}

} // namespace setup
