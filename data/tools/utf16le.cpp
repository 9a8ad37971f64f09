// Writes a UTF-8 text file (with or without its mark) as UTF-16LE with the
// mark FF FE, line breaks and all kept. The default settings file is kept
// readable as UTF-8 beside the sources and shipped as UTF-16LE, the encoding
// the program writes new settings files in.
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvel-utf16le INPUT OUTPUT\n");
        return 2;
    }
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quorvel-utf16le: cannot read %s\n", argv[1]);
        return 1;
    }
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(in.readAll());
    if (decoder.hasError()) {
        std::fprintf(stderr, "quorvel-utf16le: %s is not UTF-8\n", argv[1]);
        return 1;
    }
    // The decoder drops a leading mark; the output gets its own.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "quorvel-utf16le: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
