#pragma once

#include <QWidget>

#include <functional>

// A tab page that builds its real page the first time it is shown (or asked
// for), so that pages the learner does not open cost nothing at start.
class LazyPage : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    LazyPage(const QString& name, Factory make, QWidget* parent = nullptr);

    // The real page, built now if it was not yet.
    QWidget* page();
    bool isBuilt() const { return m_page != nullptr; }
    template <typename T> T* pageAs() { return static_cast<T*>(page()); }
    template <typename T> T* builtAs() const { return static_cast<T*>(m_page); }

Q_SIGNALS:
    // The real page was just built.
    void built(QWidget* page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Factory m_make;
    QWidget* m_page = nullptr;
};
