#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace zorva {

class Geolocation;

// The geolocation tab: the "Get User IP" / "Geolocate this!" button, the
// "Search" button, the result label, the links label and the flag picture,
// thin over the Geolocation logic. The nickname field is read through
// `fieldText`.
class GeolocationTab : public QWidget {
  Q_OBJECT
 public:
  GeolocationTab(Geolocation& logic, std::function<QString()> fieldText, QWidget* parent = nullptr);

  // The caption follows the nickname field's text.
  void fieldChanged(const QString& text);
  QPushButton* lookupButton() const { return lookup_; }
  QPushButton* searchButton() const { return search_; }
  QLabel* locateLabel() const { return locate_; }
  QLabel* moreInfoLabel() const { return moreInfo_; }
  QLabel* flagPicture() const { return flag_; }

  // The result label's markup as Qt rich text: each "<br>"-separated line
  // with an <ind x="N"> indent becomes a row whose first cell is N pixels wide.
  static QString indentedRichText(const QString& markup);

 private:
  void showResult();

  Geolocation& logic_;
  std::function<QString()> fieldText_;
  QPushButton* lookup_;
  QPushButton* search_;
  QLabel* locate_;
  QLabel* moreInfo_;
  QLabel* flag_;
};

}  // namespace zorva
