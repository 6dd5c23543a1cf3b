#include "link/programming_mode.h"

#include "link/link.h"
#include "link/toolbar_access.h"
#include "platform/error.h"
#include "platform/main_frame.h"
#include "services/catalogue.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/own_texts.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace programming_mode
{

namespace
{

// The stop owed: to which article and address it goes.
struct Owed {
    bool owed = false;
    int article_code = 0;
    int address = 0;           // where the stop goes
    bool every_module = false; // the start reached every module of the article
    QString article;           // as the list shows it
};
Owed g_owed;
QList<int> g_several_answered;
int g_starts = 0;
int g_several_address = kAnyModule;

// While programming is on the box names the module in programming mode and takes
// no typing: a number typed there would be written as LNCV 0 to that module.
void lock_address_box(bool locked)
{
    if (QLineEdit *box = module_address_box())
        box->setReadOnly(locked);
}

// The article as the list shows it: the one picked where it has this code.
QString article_as_listed(int article_code)
{
    // The code is the article number's first four digits.
    const auto code_of = [](const QString &number) { return number.left(4).toInt(); };
    const QString picked = article_text().trimmed();
    if (code_of(picked) == article_code)
        return picked;
    for (const QString &number : catalogue_article_numbers)
        if (code_of(number.trimmed()) == article_code)
            return number.trimmed();
    return QString::number(article_code);
}

void owe(int article_code, int address, bool every_module)
{
    g_owed = {true, article_code, every_module ? kAnyModule : address, every_module, article_as_listed(article_code)};
}

// The stop went out: nothing is in programming mode any more.
void forget()
{
    const bool was_on = programming_on;
    g_owed = {};
    window_gone();
    // Open again, the box names the module programming on starts next: LNCV 0
    // as typed in the expert table or a page meanwhile.
    const int32_t address = lncv_values[0];
    if (was_on && address >= 0 && address <= 65535)
        set_module_address_box(address == 0 ? QString() : QString::number(address));
}

// The port as it is now: one whose device went away is closed and the link
// opened afresh where the port setting names a device; nothing is said.
bool port_ready()
{
    close_port_if_gone();
    if (port_usable())
        return true;
    if (port_is_open())
        return false;
    const bool direct_adapter = LNinterface && !LN_USB;
    if (!direct_adapter && !Comm1().names_device(ComPort.trimmed()))
        return false;
    int result = 1;
    try {
        open_interface(result);
    } catch (const KvError &) {
        return false;
    }
    return result == 0 && port_usable();
}

// The stop right after a start: the module that heard it leaves programming
// mode; where the stop cannot go out, it stays owed.
void stop_at_once(int article_code, int address, bool every_module)
{
    owe(article_code, address, every_module);
    stop();
}

} // namespace

void start(int article_code, int &address, LncvCallResult &result)
{
    const bool every_module = start_reaches_every_module(article_code, address);
    const bool same_module = g_owed.owed && g_owed.article_code == article_code &&
                             (g_owed.every_module ? every_module : !every_module && g_owed.address == address);
    if (g_owed.owed && !same_module) {
        result = stop();
        if (result != kLncvDone)
            return;
    }
    ++g_starts;
    g_several_answered.clear();
    const int asked = address;
    const int32_t lncv0 = lncv_values[0];
    StartHeard heard;
    start_module_programming(article_code, address, result, heard);
    if (result != kLncvDone) {
        // Unanswered, the start may still have put a module into programming mode.
        if (heard.went_out)
            stop_at_once(article_code, asked, every_module);
        return;
    }
    // One answer at 65535: a second module whose answer was lost may have heard the
    // start all the same; it answers a read with the first, LNCV 0 with its address.
    bool several = heard.answered.size() > 1;
    if (every_module && !several) {
        const QList<int> addresses = read_answers(article_code, 0);
        several = addresses.size() > 1;
        for (int a : addresses)
            if (several && !heard.answered.contains(a))
                heard.answered << a;
        std::sort(heard.answered.begin(), heard.answered.end());
    }
    if (every_module && several) {
        g_several_answered = heard.answered;
        g_several_address = asked;
        // No module of them is the one meant: none stays in programming mode,
        // and nothing learnt from the first answer stays.
        stop_at_once(article_code, asked, true);
        if (address != asked) {
            address = asked;
            lncv_values[0] = lncv0;
            set_module_address_box(QString::number(asked));
        }
        result = kSeveralModules;
        return;
    }
    owe(article_code, address, every_module);
}

bool last_start_found_several()
{
    return !g_several_answered.isEmpty();
}

int starts_made()
{
    return g_starts;
}

QString several_modules_text()
{
    QStringList addresses;
    for (int a : g_several_answered)
        addresses << QString::number(a);
    return own_text(OwnText::SeveralModulesAnswer)
        .arg(QString::number(g_several_address), addresses.join(QStringLiteral(", ")));
}

void switched_on(int address)
{
    programming_on = true;
    programming_address = address > 0 && address < kAnyModule ? address : 0;
    lock_address_box(true);
    if (programming_address != 0)
        set_module_address_box(QString::number(programming_address));
}

void switched_on_by_key(int article_code)
{
    // Its key put one module there: a read learns which, and the stop follows it.
    // A stop still owed to another goes first; one that cannot go out stays owed.
    if (!g_owed.owed || stop() == kLncvDone)
        owe(article_code, kAnyModule, false);
    switched_on(0);
}

void moved_to(int address)
{
    if (!programming_on || address <= 0 || address >= kAnyModule)
        return;
    programming_address = address;
    if (g_owed.owed && !g_owed.every_module)
        g_owed.address = address;
    set_module_address_box(QString::number(address));
}

int stop_address()
{
    return g_owed.owed ? g_owed.address : kAnyModule;
}

int stop_article_code()
{
    return g_owed.owed ? g_owed.article_code : current_article_code;
}

QString stop_module_text()
{
    const QString article = g_owed.owed ? g_owed.article : article_as_listed(current_article_code);
    const int address = stop_address();
    return own_text(address == kAnyModule ? OwnText::ModulesMayStillBeProgrammed : OwnText::ModuleMayStillBeProgrammed)
        .arg(article, QString::number(address));
}

bool stop_owed()
{
    return g_owed.owed || programming_on;
}

LncvCallResult stop()
{
    if (!g_owed.owed) {
        if (!programming_on) {
            forget();
            return kLncvDone;
        }
        // Marked on with no start known: every module of the article may be there.
        owe(current_article_code, kAnyModule, true);
    }
    LncvCallResult result = kLncvPortFailure;
    if (port_ready())
        stop_module_programming(g_owed.article_code, g_owed.address, result);
    if (result == kLncvDone)
        forget();
    else
        close_port_if_gone(); // the next try opens the link afresh
    return result;
}

void window_gone()
{
    programming_on = false;
    programming_address = 0;
    lock_address_box(false);
}

void reset()
{
    g_owed = {};
    programming_on = false;
    programming_address = 0;
}

} // namespace programming_mode
