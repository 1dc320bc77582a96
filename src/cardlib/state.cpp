/*
 * Holds the single settings object and port table, handed out by reference.
 */
#include "state.h"

namespace cardlib {
namespace {
LibrarySettings g_settings;
std::array<PortRecord, kPortCount> g_ports;
} // namespace

LibrarySettings &settings()
{
    return g_settings;
}

std::array<PortRecord, kPortCount> &ports()
{
    return g_ports;
}

} // namespace cardlib
