// The test build of the card library talks to the simulated reader.
#include "fakereader.h"

namespace cardlib {

Machine &machine()
{
    return fakereader::FakeReader::instance();
}

} // namespace cardlib
