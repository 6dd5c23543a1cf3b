/*
 * Checks the free functions that reach the main window through whichever frame is installed. The
 * tests cover three situations: no frame at all, an installed TestFrame, and a factory that
 * installs one on demand. The installed frame and the factory are global state, so cleanup()
 * removes both after each test function. Values are set through one call and read back through its
 * counterpart or straight from TestFrame's widgets.
 */
#include "platform/main_frame.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{

// A main window as small as the lower folders need it.
class TestFrame : public MainFrame
{
public:
    // The object names matter: item() finds the action and the button by them. The two boxes have
    // no name and are reached only through their own accessors. window_ is the parent of all four
    // and deletes them.
    TestFrame()
    {
        window_.setObjectName(QStringLiteral("MDIstart"));
        auto *action = new QAction(&window_);
        action->setObjectName(QStringLiteral("mnuAnsicht_20"));
        button_ = new QPushButton(&window_);
        button_->setObjectName(QStringLiteral("cmdAn"));
        box_ = new QComboBox(&window_);
        address_ = new QLineEdit(&window_);
    }
    QWidget *window() const override { return const_cast<QWidget *>(&window_); }
    QObject *item(const QString &name) const override
    {
        // A QAction is no QWidget, so the widget search below could not find it. An unknown name
        // ends as null.
        if (auto *a = window_.findChild<QAction *>(name))
            return a;
        return window_.findChild<QWidget *>(name);
    }
    void set_status_panel(int panel, const QString &text) override { panels_[panel] = text; }
    QString status_panel(int panel) const override { return panels_.value(panel); }
    QComboBox *article_box() const override { return box_; }
    QLineEdit *module_address_box() const override { return address_; }

    QPushButton *button_ = nullptr;

private:
    QWidget window_;
    QComboBox *box_ = nullptr;
    QLineEdit *address_ = nullptr;
    QMap<int, QString> panels_;
};

} // namespace

class TestMainFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The frames are locals of the test functions and the factory captures locals by
        // reference, so neither may carry over into the next test.
        install_main_frame(nullptr);
        set_main_frame_factory({});
    }

    void without_a_frame_nothing_happens()
    {
        set_status_panel(1, QStringLiteral("x"));
        set_main_item_enabled(QStringLiteral("cmdAn"), false);
        set_menu_checked(QStringLiteral("mnuAnsicht_20"), true);
        set_article_text(QStringLiteral("72140"));
        set_module_address_text(QStringLiteral("3"));
        set_main_window_enabled(false);
        normal_pointer();
        QVERIFY(status_panel(1).isEmpty());
        QVERIFY(!main_item_enabled(QStringLiteral("cmdAn")));
        QVERIFY(!menu_checked(QStringLiteral("mnuAnsicht_20")));
        QVERIFY(article_text().isEmpty());
        QVERIFY(module_address_text().isEmpty());
        QVERIFY(main_window_enabled()); // nothing disabled stands in the way
        QVERIFY(!active_sub_window());
    }

    void an_installed_frame_is_reached()
    {
        TestFrame frame;
        install_main_frame(&frame);
        set_status_panel(2, QStringLiteral("DATEN GEÄNDERT"));
        QCOMPARE(status_panel(2), QStringLiteral("DATEN GEÄNDERT"));
        set_main_item_enabled(QStringLiteral("cmdAn"), false);
        QVERIFY(!frame.button_->isEnabled());
        QVERIFY(!main_item_enabled(QStringLiteral("cmdAn")));
        set_menu_checked(QStringLiteral("mnuAnsicht_20"), true);
        QVERIFY(menu_checked(QStringLiteral("mnuAnsicht_20")));
        set_article_text(QStringLiteral("72140"));
        QCOMPARE(article_text(), QStringLiteral("72140"));
        QCOMPARE(frame.article_box()->count(), 1); // a text not in the list is added once
        set_article_text(QStringLiteral("72140"));
        // Setting the same text again finds the existing entry, so the count stays 1.
        QCOMPARE(frame.article_box()->count(), 1);
        set_module_address_text(QStringLiteral("3"));
        QCOMPARE(frame.module_address_box()->text(), QStringLiteral("3"));
        set_main_window_enabled(false);
        QVERIFY(!main_window_enabled());
    }

    void the_factory_runs_only_while_no_frame_is_there()
    {
        TestFrame frame;
        int created = 0;
        // The factory returns nothing; it delivers the frame by installing it.
        set_main_frame_factory([&] {
            ++created;
            install_main_frame(&frame);
        });
        // Asking for the frame does not run the factory; only ensure_main_frame() does.
        QVERIFY(!main_frame().window());
        QCOMPARE(ensure_main_frame().window(), frame.window());
        ensure_main_frame();
        QCOMPARE(created, 1);
    }
};

// The widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestMainFrame)
#include "tst_main_frame.moc"
