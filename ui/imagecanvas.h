// The canvas of the views: paints a QImage through a QPainter with the rules of
// canvas.h, pixel for pixel (no antialiasing, of shapes or of text), or, once SetSmooth
// is on, with lines and outlines antialiased through the pixels' centres (text stays as
// it is).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "picture.h"

// A new off-screen image for a view: 32 bits per pixel, all white.
QImage NewViewImage(int width, int height);

// Paints onto the image until destroyed. A new canvas has a black pen, a solid white
// brush and the font "Verdana" 10 points; text is black. Lines and outlines are
// lineWidth pixels wide (1: exactly the rules of canvas.h); text is textScale times its
// size, so that a picture at device pixels keeps the text's logical size.
class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(QImage& image, int lineWidth = 1, double textScale = 1.0);
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;
    ~ImageCanvas() override;

    void SetPenColor(Rgb color) override;
    void SetBrushColor(Rgb color) override;
    void SetBrushClear() override;
    void SetFont(const std::string& family, int points) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextOutUtf8(int x, int y, const std::string& text) override;
    void DrawRaster(int x, int y, int width, int height, const std::vector<Rgb>& pixels) override;
    void SetSmooth(bool on) override;

private:
    // Draws the smooth polyline gathered so far, if any.
    void FlushSmooth();
    QRectF SmoothBox(const QRect& box) const;
    void DrawText(int x, int y, const QString& text);
    void UseShapeTools(bool filled);
    QPen ShapePen() const;
    void PaintLinePixels();
    void CollectLinePixels(int x1, int y1, int x2, int y2);

    QPainter painter_;
    // The image's pixels when lines may be written straight into them (32-bit formats):
    // the same pixels drawPoints paints, without its cost per point.
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_;
    int height_;
    int lineWidth_;
    double textScale_;
    Rgb pen_ = ClBlack;
    bool brushSolid_ = true;
    Rgb brushColor_ = ClWhite;
    CanvasPoint position_;
    int ascent_ = 0;               // of the current font, to place text by its top
    std::vector<QPoint> pixels_;   // one line's pixels, kept to spare an allocation per line
    std::vector<QPoint> vertices_;
    bool smooth_ = false;
    std::vector<QPointF> smoothPath_;  // consecutive smooth lines, drawn as one polyline
};

// A picture of a view on a QImage, as the drawing keeps it.
class ImagePicture : public Picture {
public:
    explicit ImagePicture(QImage image) : image_(std::move(image)) {}
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    std::unique_ptr<Picture> Copy() const override { return std::make_unique<ImagePicture>(image_.copy()); }
    std::unique_ptr<Canvas> Paint(const PaintStyle& style) override {
        return std::make_unique<ImageCanvas>(image_, style.LineWidth, style.TextScale);
    }
    const QImage& Image() const { return image_; }

    // New white pictures of the view's size.
    static std::unique_ptr<Picture> Make(int width, int height) {
        return std::make_unique<ImagePicture>(NewViewImage(width, height));
    }

private:
    QImage image_;
};

// The image of a picture made by ImagePicture::Make; an empty image for none.
inline QImage ImageOf(const Picture* picture) {
    const auto* image = dynamic_cast<const ImagePicture*>(picture);
    return image ? image->Image() : QImage();
}

// A raster of the canvas (row-major 0xRRGGBB, width * height pixels) as a 32-bit image.
QImage RasterImage(int width, int height, const std::vector<Rgb>& pixels);
