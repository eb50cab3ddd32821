#pragma once

#include <QTextBrowser>

// The list page. It prints the document it shows.
class LBTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LBTextBrowser(QWidget *parent = nullptr);
    ~LBTextBrowser() override;

    void printList();
};
