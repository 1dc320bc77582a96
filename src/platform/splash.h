#pragma once

#include "platform/form.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace platform {

// The splash window: a picture with the program's version over it ("Version
// 1.0.0": the application's version, the build's when none is set), above
// every other window, frameless, 7275 x 4290 twips, centred.
//
// Two modes, chosen before the window is shown (setMode) and held as a
// value; the hidden label Label3 shows it as its caption:
// - start-up mode (Label3 "0", as created): Timer1 ticks every 150 ms and
//   the 16th tick closes the window (about 2.4 s);
// - version mode (Label3 "1"): the ticks do nothing.
// A click on the picture closes it in either mode. Closing destroys the
// window; the next showing starts again with Label3 "0".
//
// The login shows it in start-up mode; "Info Version" shows it in version
// mode (showSplash(SplashMode::Version)).
enum class SplashMode { StartUp, Version };

class frmSplash : public QWidget, public Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lblVersion;
    QLabel *Label3;
    QTimer *Timer1;

    void setMode(SplashMode mode);

public slots:
    // One tick of Timer1 (public so a test can drive it without waiting).
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    qint16 m_ticks = 0;
    SplashMode m_mode = SplashMode::StartUp;
};

// Shows the registry's splash window in the given mode.
frmSplash *showSplash(SplashMode mode);

} // namespace platform
