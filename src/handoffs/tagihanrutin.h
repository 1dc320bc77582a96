#pragma once

#include <QString>

namespace handoffs {

// What the openers of the Daily Rate window (TagihanRutin) fill in before it
// shows, in stay mode: the stay's values by control name, as texts. The
// window lists the folio's routine daily charges itself and fills its
// posting-code list from Text11 and txtGroupType.
struct TagihanRutinSetup {
    QString Text1;        // room
    QString Text2;        // guest name
    QString Text3;        // stay number
    QString Text6;        // folio number
    QString Text5;        // daily rate, "standard"
    QString Text9;        // charge-to room
    QString Text8;        // charge-to folio
    QString Text10;       // charge-to stay
    QString Text11;       // partner code
    QString Text15;       // room type name
    QString txtGroupType; // room type group
};

} // namespace handoffs
