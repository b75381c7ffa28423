// A tool's command line: --help shows the usage and ends with status 0; an
// unknown option, or a usage error found later, shows the reason and the
// usage on standard error and ends with status 2. All of it happens before
// the tool touches a device.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void RefuseToolUsage(const QCommandLineParser& parser, const QString& why) {
  std::fprintf(stderr, "%s: %s\n%s", qPrintable(QCoreApplication::applicationName()), qPrintable(why),
               qPrintable(parser.helpText()));
  std::exit(2);
}

inline void ParseToolCommandLine(QCommandLineParser& parser, const QCoreApplication& app) {
  const QCommandLineOption help = parser.addHelpOption();
  if (!parser.parse(app.arguments())) RefuseToolUsage(parser, parser.errorText());
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    std::exit(0);
  }
}
