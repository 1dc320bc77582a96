#include "platform/totalbox.h"

#include "platform/money.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// Widens the box to the widest total whenever the box is polished or its
// font or style changes.
class TotalWidth : public QObject {
public:
    explicit TotalWidth(QLineEdit *box) : QObject(box) { fit(box); }

    static void fit(QLineEdit *box)
    {
        const int needs = widthToShowWhole(box, widestTotalText());
        if (box->minimumWidth() < needs)
            box->setMinimumWidth(needs);
        if (box->maximumWidth() < needs)
            box->setMaximumWidth(needs);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fit(static_cast<QLineEdit *>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QString widestTotalText()
{
    // Whole cents, so the text rounds to itself.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min() / 100 * 100;
    return Money::fromRaw(lowest).standard();
}

int widthToShowWhole(const QLineEdit *box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // The frame's share: what the style takes off a box for its contents.
    option.rect = QRect(0, 0, 1000, 100);
    const int frame = 1000 - box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
    const QMargins margins = box->textMargins();
    // A line box keeps two pixels clear at either side of its text, and
    // room for its cursor after the last letter.
    const int cursor = box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
    return frame + margins.left() + margins.right() + 2 * 2 + 1 + cursor +
           box->fontMetrics().horizontalAdvance(text);
}

void holdWidestTotal(QLineEdit *box)
{
    if (box->property("holdsTotal").toBool())
        return;
    box->setProperty("holdsTotal", true);
    box->installEventFilter(new TotalWidth(box));
}

} // namespace platform
