/*
 * Makes a collapsible panel from a checkable tool button above a body widget, in a vertical layout
 * with no margins. The button's checked state means expanded and drives setCollapsed, which keeps
 * the check, the arrow and the body's visibility in step.
 */
#include "CategoryPanel.h"

#include <QToolButton>
#include <QVBoxLayout>

CategoryPanel::CategoryPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), header_(new QToolButton(this)), body_(new QWidget(this))
{
    header_->setText(caption);
    header_->setCheckable(true);
    header_->setChecked(true);
    header_->setArrowType(Qt::DownArrow);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setAutoRaise(true);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);
    // setCollapsed sets the button's check again, but the state is already the same, so no second
    // toggled signal comes and the calls do not loop.
    connect(header_, &QToolButton::toggled, this, [this](bool open) { setCollapsed(!open); });
}

QString CategoryPanel::caption() const
{
    return header_->text();
}

void CategoryPanel::setCaption(const QString& caption)
{
    header_->setText(caption);
}

bool CategoryPanel::collapsed() const
{
    // isHidden follows setHidden even before the panel is first shown, unlike isVisible.
    return body_->isHidden();
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    header_->setChecked(!collapsed);
    header_->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    body_->setHidden(collapsed);
}
