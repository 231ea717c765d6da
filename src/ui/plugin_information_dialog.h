#pragma once

#include <QDialog>

namespace zorva {

struct PluginListing;

// What a plug-in tells about itself: name and version, its description, and
// under a warning sign its author, copyright and last update; the buttons
// "Open Settings", "Visit Website" and "Close".
class PluginInformationDialog : public QDialog {
  Q_OBJECT
 public:
  enum Choice { Closed, OpenSettings, VisitWebsite };
  PluginInformationDialog(const PluginListing& plugin, QWidget* parent = nullptr);
  Choice choice() const { return choice_; }

 private:
  Choice choice_ = Closed;
};

}  // namespace zorva
