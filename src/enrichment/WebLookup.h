#pragma once

#include <QList>
#include <QString>

class IniFile;

// Web lookup: the favourite sites kept in the settings file and the address
// a word is looked up at. The word only ever changes the query of an
// address: every ASCII character of it other than A-Z a-z 0-9 - . _ ~ is
// written as "%" and two upper-case hexadecimal digits, so "&", "#", "/" or
// "?" in a word add no key, fragment or path.

// One favourite: the name shown and the address template ("*" where the
// search text goes, or ending in "=" after which it is appended).
struct Favourite {
    QString name;
    QString address;
    bool operator==(const Favourite&) const = default;
};

inline constexpr int kMaxFavourites = 20;
inline constexpr char kFavouritesSection[] = "SearchWordOnWeb";

// Where a favourite's address starts in text: the first "http://" or
// "https://"; -1 when there is none.
qsizetype AddressStart(const QString& text);
// A favourite from its settings line key=value: the value's text before the
// address (trimmed) is the name, the address the rest (trimmed).
Favourite ParseFavourite(const QString& key, const QString& value);
// The first kMaxFavourites favourites of the settings file, in file order.
QList<Favourite> ReadFavourites(const IniFile& ini);

// What the learner typed to add a favourite ("百度  http://..."): valid
// when an address starts after at least one character.
struct FavouriteInput {
    bool valid = false;
    QString name;
    QString address;
};
FavouriteInput ParseFavouriteInput(const QString& text);

// The value a favourite is written with: name, two blanks, address.
QString FavouriteValue(const Favourite& favourite);

// The search text of a word for a page in charset cs (lower case) while
// language languageId is studied; caption is the chosen favourite's name.
// word is the word's sound key. On a page in an ISO-8859 part that cannot
// hold a character, error is set to "Invalid ISO-8859-N sequence of Unicode
// code point C" and the result is empty.
QString LookupSearchText(int languageId, const QString& cs, const QString& caption,
                         const QString& word, QString* error);

// The address a word is looked up at with template t: the first "*" after
// the tenth character is replaced by the search text k; a template ending in
// "=" is followed by k (the template as written, "*" and all). Otherwise the
// template as it stands.
QString LookupAddress(const QString& t, const QString& k);

// The address the lookup opens: "about:blank" for an empty word, otherwise
// the address of its search text; empty, with error set, when the word cannot
// be written in the page's ISO-8859 part.
QString WordLookupAddress(const QString& t, int languageId, const QString& cs,
                          const QString& caption, const QString& word, QString* error);

// The image-search addresses of the buttons "G" and "B" for a text (the
// short form of the word's meaning): its UTF-8 bytes, ASCII as above and
// the others as "%" with two upper-case hexadecimal digits.
QString GoogleImageSearchAddress(const QString& text);
QString BingImageSearchAddress(const QString& text);

// A file name taken from a web page is used only when it is a plain name: no
// folder, no "..", no drive, no control character.
bool IsPlainFileName(const QString& name);
