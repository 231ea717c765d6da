#include "ui/geolocation_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "ui/window_texts.h"
#include "web/geolocation.h"

namespace zorva {

GeolocationTab::GeolocationTab(Geolocation& logic, std::function<QString()> fieldText, QWidget* parent)
    : QWidget(parent), logic_(logic), fieldText_(std::move(fieldText)) {
  auto* grid = new QGridLayout(this);
  // Its caption follows the nickname box, from the default catalog.
  lookup_ = new QPushButton(Geolocation::buttonCaption(QString()), this);
  lookup_->setObjectName(QStringLiteral("geolocate"));
  keepUntranslated(lookup_);
  lookup_->setMinimumWidth(120);
  search_ = new QPushButton(QStringLiteral("Search"), this);
  search_->setObjectName(QStringLiteral("geoSearch"));
  flag_ = new QLabel(this);
  flag_->setObjectName(QStringLiteral("WebImage1"));
  flag_->setFixedSize(40, 26);
  locate_ = new QLabel(this);
  locate_->setObjectName(QStringLiteral("lblLocate"));
  moreInfo_ = new QLabel(this);
  moreInfo_->setObjectName(QStringLiteral("lblMoreInfo"));
  for (QLabel* label : {locate_, moreInfo_}) {
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setOpenExternalLinks(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(label, &QLabel::linkActivated, this, [this](const QString& address) { logic_.openLink(address); });
  }
  grid->addWidget(lookup_, 0, 0);
  grid->addWidget(search_, 1, 0);
  grid->addWidget(flag_, 0, 1, Qt::AlignTop);
  grid->addWidget(locate_, 0, 2, 2, 1);
  grid->addWidget(moreInfo_, 0, 3, 2, 1);
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);

  connect(lookup_, &QPushButton::clicked, this, [this] { logic_.getUserIp(fieldText_()); });
  connect(search_, &QPushButton::clicked, this, [this] { logic_.Search(fieldText_()); });
  connect(&logic_, &Geolocation::resultChanged, this, &GeolocationTab::showResult);
  // No second lookup while one waits for its reply.
  connect(&logic_, &Geolocation::busyChanged, this, [this](bool busy) { lookup_->setEnabled(!busy); });
}

void GeolocationTab::fieldChanged(const QString& text) { lookup_->setText(Geolocation::buttonCaption(text)); }

QString GeolocationTab::indentedRichText(const QString& markup) {
  static const QRegularExpression indent(QStringLiteral("^(.*?)<ind x=\"(\\d+)\">(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
  if (!markup.contains(QStringLiteral("<ind "))) return markup;
  QString rows;
  for (const QString& line : markup.split(QStringLiteral("<br>"))) {
    const QRegularExpressionMatch m = indent.match(line);
    rows += m.hasMatch() ? QStringLiteral("<tr><td width=\"%1\">%2</td><td>%3</td></tr>")
                               .arg(m.captured(2), m.captured(1), m.captured(3))
                         : QStringLiteral("<tr><td colspan=\"2\">%1</td></tr>").arg(line);
  }
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">") + rows + QStringLiteral("</table>");
}

void GeolocationTab::showResult() {
  locate_->setText(indentedRichText(logic_.locateText()));
  moreInfo_->setText(logic_.moreInfoText());
  const QImage flag = logic_.flag();
  // Scaled to the label's device pixels, so a HiDPI screen shows every pixel the flag has.
  const qreal ratio = flag_->devicePixelRatio();
  QPixmap picture;
  if (!flag.isNull()) {
    picture = QPixmap::fromImage(flag.scaled(flag_->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
  }
  flag_->setPixmap(picture);
  repaint();
}

}  // namespace zorva
