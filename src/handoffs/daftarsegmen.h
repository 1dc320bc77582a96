#pragma once

#include <QString>

namespace handoffs {

// What callers set on the segment list daftarsegmen.
struct daftarsegmenSetup {
    bool showAddDelete = false; // make Add (Command1) and Delete (Command4) visible
};

// What the segment list hands the caller that opened it as a picker
// (platform::PickFor{"isitamu"}, {"isiMember"} or {"isireservasi"}): the
// chosen segment's code only. The caller writes it into its segment box and
// moves its focus on. `record` is the record the caller named in its
// PickFor: a caller that now shows another record drops the answer.
struct daftarsegmenChosen {
    QString kode;
    QString record = {};
};

} // namespace handoffs
