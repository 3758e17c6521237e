#pragma once
// Our stand-in for the picture box: a widget that shows a picture of its own
// size, on which code draws directly and then asks for a refresh. The picture
// keeps what was drawn until it is drawn again.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>

// What a painter needs of the surface it draws on.
class PictureSurface {
  public:
    virtual ~PictureSurface() = default;
    // The picture to draw on; null when the surface has none.
    virtual QImage* DeviceContext() = 0;
    // Outer size in whole pixels (the border included) and the inner width.
    virtual QSize OuterSize() const = 0;
    virtual int InnerWidth() const = 0;
    virtual QFont Font() const = 0;
    virtual QColor ForeColor() const = 0;
    virtual void SetForeColor(const QColor& colour) = 0;
    // The height of one line of text in the surface's font, in pixels.
    virtual int LineHeight() const = 0;
    // Vertical logical pixels per inch of the device.
    virtual int LogicalDpiY() const = 0;
    // Shows what was drawn.
    virtual void Refresh() = 0;
};

class PictureBox : public QWidget, public PictureSurface {
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetForeColor(const QColor& colour) override { foreColor_ = colour; }
    // Runs after every change of size, when the picture already has the new size.
    std::function<void()> OnResize;

    QImage* DeviceContext() override { return picture_.isNull() ? nullptr : &picture_; }
    QSize OuterSize() const override { return size(); }
    int InnerWidth() const override { return width(); }
    QFont Font() const override { return font(); }
    QColor ForeColor() const override { return foreColor_; }
    int LineHeight() const override;
    int LogicalDpiY() const override { return logicalDpiY(); }
    void Refresh() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage picture_;
    QColor foreColor_ = Qt::black;
};
