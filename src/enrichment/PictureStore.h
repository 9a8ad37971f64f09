#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pictures of one word: up to four files in the picture folder, picture
// N (1 to 4) at ImageDirectory + first character of the folder key + "/" +
// sound key + "_" + N + ".jpg". Pictures made on Windows may be spelled in
// any case (".JPG", ".jpg", a folder "К" or "к"), so every look-up ignores
// case; a write leaves exactly one spelling of the name behind.
class PictureStore {
public:
    static constexpr int kCount = 4;

    // imageDirectory ends with "/"; folderKey and soundKey as the word's
    // SoundFolderKey and WordSoundKey give them.
    PictureStore(QString imageDirectory, const QString& folderKey, QString soundKey);

    // The folder of this word's pictures as it exists on disk, or as it
    // would be created.
    QString folder() const;
    // The file name picture n is written under ("кот_1.JPG").
    QString fileName(int n) const;
    // The path of picture n as spelled on disk; empty when there is none.
    QString existingPath(int n) const;
    // The bytes of picture n as stored; empty when there is none or it
    // cannot be read.
    QByteArray read(int n) const;

    // Writes bytes as picture n through a temporary file that replaces the
    // old one in one step, then removes every other spelling of the name;
    // the folder is created when needed. The bytes are written as given:
    // callers hand in a checked picture or bytes read from a picture file.
    // False with error set (the path) when it could not be written; the old
    // picture then stays.
    bool write(int n, const QByteArray& bytes, QString* error = nullptr) const;
    // Removes every spelling of picture n. False when one remains.
    bool remove(int n) const;

private:
    // Every spelling of picture n's name in folder, as full paths.
    QStringList spellings(const QString& folder, int n) const;

    QString m_imageDirectory;
    QString m_folderName;
    QString m_soundKey;
};
