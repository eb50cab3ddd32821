#pragma once

#include <QMainWindow>
#include <QSettings>

class DatabaseHealth;
class DatabaseManager;
class QCloseEvent;
class QTreeWidgetItem;
class QUrl;
class ShoppingList;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnAdd_clicked();
    void on_btnCouponAdd_clicked();
    void on_treeWidgetItems_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_actionManage_Items_triggered();
    void on_actionManage_Categories_triggered();
    void on_actionPrint_List_triggered();
    void on_actionManage_Stores_triggered();
    void on_comboBoxStore_currentIndexChanged(int index);
    void on_btnRem_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonLoad_clicked();
    void on_textBrowser_anchorClicked(const QUrl &url);
    void closeEvent(QCloseEvent *event) override;
    void on_actionAbout_triggered();
    void on_btnCouponRem_clicked();

private:
    void fillItemTree();
    void fillStoreCombo();
    void renderList();
    void addSelectedItem(bool coupon);
    void removeSelectedItem(bool coupon);

    // The database's health: checked at every open, reported once, and the
    // writing actions locked while the file must not be written.
    void openDatabase();
    void reportDatabaseState();
    void setDatabaseWritable(bool writable);

    Ui::MainWindow *ui;
    DatabaseManager *db = nullptr;
    DatabaseHealth *health = nullptr;
    ShoppingList *shoppingList = nullptr;
    // Counts page renders, so that fillStoreCombo can tell whether the combo
    // box's own changes have already shown the page it ends with.
    quint64 renderCount = 0;
    QSettings settings;
};
