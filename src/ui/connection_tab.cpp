#include "ui/connection_tab.h"

#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/shell.h"
#include "ui/markup.h"
#include "ui/window_texts.h"

namespace zorva {

ConnectionTab::ConnectionTab(platform::Shell& shell, const QString& downloadAddress, QWidget* parent)
    : QWidget(parent), shell_(shell), busy_(new QProgressBar(this)), pager_(new QTabWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  stateLine_ = makeLine(this);
  stateLine_->setObjectName(QStringLiteral("stateLine"));
  layout->addWidget(stateLine_);
  busy_->setRange(0, 0);  // an endless animation
  busy_->setTextVisible(false);
  busy_->setMaximumHeight(10);
  busy_->setVisible(false);
  layout->addWidget(busy_);
  notice_ = makeLine(this);
  notice_->setObjectName(QStringLiteral("noClientNotice"));
  notice_->setText(markupToRichText(panel::noClientNotice(downloadAddress)));
  notice_->setVisible(false);
  layout->addWidget(notice_);

  auto page = [this](std::initializer_list<QLabel**> lines) {
    auto* widget = new QWidget(pager_);
    auto* column = new QVBoxLayout(widget);
    column->setSpacing(2);
    for (QLabel** line : lines) {
      *line = makeLine(widget);
      column->addWidget(*line);
    }
    column->addStretch(1);
    return widget;
  };
  pager_->addTab(page({&nicknameOrNotice_, &status_, &gender_, &camfrogPro_}), QStringLiteral("Camfrog"));
  pager_->addTab(page({&room_, &speaking_, &userCount_, &topic_}), QStringLiteral("Room"));
  layout->addWidget(pager_, 1);
}

QLabel* ConnectionTab::makeLine(QWidget* parent) {
  auto* label = new QLabel(parent);
  keepUntranslated(label);  // the lines are built at run time, in the chosen language
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setOpenExternalLinks(false);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(label, &QLabel::linkActivated, this, [this](const QString& address) {
    // Only web and mail addresses are handed to the shell.
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("mailto")};
    if (schemes.contains(QUrl(address).scheme().toLower())) OpenInBrowser(shell_, address);
  });
  return label;
}

void ConnectionTab::show(const ConnectionPanel& panel, bool selectPage) {
  stateLine_->setText(markupToRichText(panel.stateLine));
  busy_->setVisible(panel.busyAnimation);
  notice_->setVisible(panel.noClientNoticeVisible);
  pager_->setVisible(panel.pagerVisible);
  // The model names a page when the client's state changes; in between the
  // user may look at the other page, so only a change of the model's page moves it.
  if (selectPage || !shownPage_ || *shownPage_ != panel.pagerPage) {
    shownPage_ = panel.pagerPage;
    pager_->setCurrentIndex(panel.pagerPage == ConnectionPanel::Page::Room ? 1 : 0);
  }
  nicknameOrNotice_->setText(markupToRichText(panel.nicknameOrNoticeLine));
  status_->setText(markupToRichText(panel.statusLine));
  gender_->setText(markupToRichText(panel.genderLine));
  camfrogPro_->setText(markupToRichText(panel.camfrogProLine));
  room_->setText(markupToRichText(panel.roomLine));
  speaking_->setText(markupToRichText(panel.speakingLine));
  userCount_->setText(markupToRichText(panel.userCountLine));
  topic_->setText(markupToRichText(panel.topicLine));
}

}  // namespace zorva
