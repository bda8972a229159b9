#pragma once
// The fixed frame in which a page shows the label picture of its wine: a bevelled panel holding an
// image that stretches the picture over it. The label-fitting code sizes and centres the panel in
// the coordinates of a 72 x 105 frame whose top-left corner is (5, 105); placePanel() takes those
// coordinates, so the fitting arithmetic needs to know nothing of the page layout.

#include <QWidget>

class QFrame;
class TImage;

class TLabelFrame : public QWidget {
    Q_OBJECT
public:
    // The fitting frame, and the point of that coordinate system at this widget's top-left corner
    // (a panel can start one pixel left of or above the frame).
    static constexpr QRect FittingFrame{5, 105, 72, 105};
    static constexpr QPoint Origin{3, 103};

    TLabelFrame(const QString& panelName, const QString& imageName, QWidget* parent = nullptr);

    void placePanel(int left, int top, int width, int height);
    // The panel's geometry in the fitting coordinates.
    QRect panelPlace() const;

    QFrame* panel() const { return m_panel; }
    TImage* image() const { return m_image; }

private:
    QFrame* m_panel;
    TImage* m_image;
};
