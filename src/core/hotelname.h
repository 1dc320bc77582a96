#pragma once

#include <QObject>
#include <QString>

namespace core {

// Tells the windows that show the hotel's name (the main window's band)
// that the hotel identity was saved under a new name. The identity window
// announces after its row is written; listeners connect to renamed().
class HotelName : public QObject {
    Q_OBJECT
public:
    static HotelName &instance();

    void announce(const QString &nama) { emit renamed(nama); }

signals:
    void renamed(const QString &nama);

private:
    HotelName() = default;
};

} // namespace core
