#include "link/programming_mode.h"

#include "link/toolbar_access.h"
#include "platform/main_frame.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <QLineEdit>

namespace programming_mode
{

namespace
{

// While programming is on the box names the module in programming mode and takes
// no typing: a number typed there would be written as LNCV 0 to that module.
void lock_address_box(bool locked)
{
    if (QLineEdit *box = module_address_box())
        box->setReadOnly(locked);
}

} // namespace

void started(int address)
{
    programming_on = true;
    programming_address = address > 0 && address < kAnyModule ? address : 0;
    lock_address_box(true);
    if (programming_address != 0)
        set_module_address_box(QString::number(programming_address));
}

void moved_to(int address)
{
    if (!programming_on || address <= 0 || address >= kAnyModule)
        return;
    programming_address = address;
    set_module_address_box(QString::number(address));
}

int stop_address()
{
    return programming_address != 0 ? programming_address : kAnyModule;
}

LncvCallResult stop(int article_code)
{
    LncvCallResult result = kLncvDone;
    stop_module_programming(article_code, stop_address(), result);
    if (result == kLncvDone)
        forget();
    return result;
}

void forget()
{
    const bool was_on = programming_on;
    programming_on = false;
    programming_address = 0;
    lock_address_box(false);
    // Open again, the box names the module programming on starts next: LNCV 0
    // as typed in the expert table or a page meanwhile.
    const int32_t address = lncv_values[0];
    if (was_on && address >= 0 && address <= 65535)
        set_module_address_box(address == 0 ? QString() : QString::number(address));
}

} // namespace programming_mode
