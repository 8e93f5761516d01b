// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// Build tool for the desktop icons: turns the 32x32 window icon into an SVG
// that draws the same pixel grid, and a drawing into a PNG of a whole
// multiple of its size.
//   icon-tool svg INPUT.xpm OUTPUT.svg
//   icon-tool png INPUT.xpm FACTOR OUTPUT.png

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Fail(const char* what, const char* name)
{
    std::fprintf(stderr, "icon-tool: cannot %s %s\n", what, name);
    return 1;
}

// One rectangle per horizontal run of a colour, crisp at every size.
int WriteSvg(const char* input, const char* output)
{
    const QImage image = QImage(QString::fromLocal8Bit(input), "XPM").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return Fail("read", input);
    QFile file(QString::fromLocal8Bit(output));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail("write", output);
    QTextStream svg(&file);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\"" << image.height()
        << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0) {
                svg << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
                    << QColor(colour).name() << "\"/>\n";
            }
            x = end;
        }
    }
    svg << "</svg>\n";
    svg.flush();
    return file.error() == QFile::NoError ? 0 : Fail("write", output);
}

// Every pixel of the drawing becomes factor x factor pixels, so that the
// edges stay sharp and no colour is mixed with another.
int WritePng(const char* input, int factor, const char* output)
{
    const QImage image = QImage(QString::fromLocal8Bit(input), "XPM").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || factor <= 0)
        return Fail("read", input);
    const QImage scaled = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromLocal8Bit(output), "PNG") ? 0 : Fail("write", output);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "svg") == 0)
        return WriteSvg(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "png") == 0)
        return WritePng(argv[2], std::atoi(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: icon-tool svg INPUT.xpm OUTPUT.svg | icon-tool png INPUT.xpm FACTOR OUTPUT.png\n");
    return 2;
}
