/*
 * Adds the cashier's eleven window classes to the window registry, all placed on top, so that they
 * can be opened through it, as split does with listtagihan.
 */
#include "cashier/registration.h"

#include "cashier/daftarpending.h"
#include "cashier/daftartamu.h"
#include "cashier/listpaket.h"
#include "cashier/isideposito.h"
#include "cashier/listtagihan.h"
#include "cashier/lunas.h"
#include "cashier/split.h"
#include "cashier/tagihan.h"
#include "cashier/tagihannonstay.h"
#include "cashier/tagihanrutin.h"
#include "cashier/transkas.h"
#include "platform/windowregistry.h"

namespace cashier {

// Each class comes from one of the headers included above, so a new cashier window needs both its
// include and a line here.
void registerCashierWindows(platform::WindowRegistry &registry)
{
    registry.add<DaftarTamu>(platform::Placement::OnTop);
    registry.add<tagihan>(platform::Placement::OnTop);
    registry.add<lunas>(platform::Placement::OnTop);
    registry.add<TagihanRutin>(platform::Placement::OnTop);
    registry.add<ListPaket>(platform::Placement::OnTop);
    registry.add<listtagihan>(platform::Placement::OnTop);
    registry.add<split>(platform::Placement::OnTop);
    registry.add<isiDeposito>(platform::Placement::OnTop);
    registry.add<transkas>(platform::Placement::OnTop);
    registry.add<tagihannonstay>(platform::Placement::OnTop);
    registry.add<DaftarPending>(platform::Placement::OnTop);
}

} // namespace cashier
