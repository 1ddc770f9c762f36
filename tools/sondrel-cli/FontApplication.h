#pragma once
// What drawing texts needs in the tool: fonts need a QGuiApplication, which
// needs a display unless told to draw offscreen (as it is without one).
#include <QGuiApplication>
#include <memory>

class FontApplication {
public:
    FontApplication();

private:
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<QGuiApplication> m_app;
};
