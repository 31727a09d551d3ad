#pragma once

#include <QObject>

class ExplainStepView;
class NeuronView;
class PanelRoom;
class QAction;
class QMainWindow;
class QToolBar;
class RateSliderView;
class QWidget;
class RateView;
class TForm1;

// For a projector at the back of a room: larger type around the window and in its views, numbers
// to four significant digits with the exact ones on hover, the pad in black and white, the result
// in large type, and the form scaled as one piece to fill the room the window gives it.
class ClassroomView : public QObject {
    Q_OBJECT

public:
    struct Parts {
        TForm1& form;
        RateView& rates;
        ExplainStepView& explanation;
        NeuronView& neuron;
        RateSliderView& rateSlider;
        // A panel whose content only takes the larger type.
        QWidget& challenges;
        QToolBar& runControls;
        PanelRoom& panelRoom;
    };

    ClassroomView(QMainWindow& window, Parts parts);

    QAction* Action() const noexcept { return action_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set(bool on);
    void FitForm();
    void SetViews(bool on);

    QMainWindow& window_;
    Parts parts_;
    QAction* action_;
};
