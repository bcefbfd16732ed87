// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/INFO.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "help/infotexts.h"
#include "ui/twips.h"

namespace help {

namespace {

// &H00E0FFFF, the light yellow of the title and the text blocks.
const QColor kLightYellow(255, 255, 224);

// These measures are pixels. The page width and the position of an uncentred page come in twips
// and go through ui::px() first.
constexpr int kMarginPx = 10;
constexpr int kSpacingPx = 6;
constexpr int kPaddingPx = 6;
constexpr int kButtonHeightPx = 26;
constexpr int kButtonMinWidthPx = 100;
// The drawn parts of the penetration formula; its one-line text is made of
// the same parts, so that the two cannot differ.
const QString kNumerator = QStringLiteral("E³");
// Used by text(), sizeHint() and paintEvent() alike, so a change here reaches the measured, the
// drawn and the written formula.
const QString kDenominator = QStringLiteral("k⁵");
const QString kTail = QStringLiteral(" = mm");

// Where the reloading log's help stands: it is not centred.
constexpr int kDesignLeftTwips = 1200;
constexpr int kDesignTopTwips = 1200;

void PaintYellow(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kLightYellow);
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
    // Without this the widget would not paint its yellow background.
    w->setAutoFillBackground(true);
}

QLabel* YellowLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    PaintYellow(l);
    // Keeps Qt from guessing at rich text, so characters such as "<" appear as written.
    l->setTextFormat(Qt::PlainText);
    l->setMargin(kPaddingPx);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

// --- the drawn formula ----------------------------------------------------------

PenetrationFormula::PenetrationFormula(QWidget* parent) : QWidget(parent)
{
    PaintYellow(this);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    setFont(f);
}

void PenetrationFormula::setLead(const QString& lead)
{
    lead_ = lead;
    // The lead counts towards sizeHint(), so the hint is announced as changed as well as the
    // picture.
    updateGeometry();
    update();
}

QString PenetrationFormula::text() const
{
    // With the lead "x " this gives "x ⁴√(E³ / k⁵) = mm".
    return lead_ + QStringLiteral("⁴√(") + kNumerator + QStringLiteral(" / ") + kDenominator +
           QStringLiteral(")") + kTail;
}

QSize PenetrationFormula::sizeHint() const
{
    const QFontMetrics fm(font());
    // The fraction stands two lines high, with the root's bar above it.
    return QSize(fm.horizontalAdvance(lead_ + QStringLiteral("     ") + kNumerator + QStringLiteral(" / ") +
                                      kDenominator + QStringLiteral("  ") + kTail),
                 3 * fm.height());
}

void PenetrationFormula::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    const QFontMetrics fm(font());
    const int lineH = fm.height();
    const int midY = height() / 2;  // the fraction bar
    // Puts the middle of the letters on the fraction bar. With an ascent of 16 and a descent of 4
    // the baseline lies 6 below midY, and the line reaches from 10 above to 10 below.
    const int baseline = midY + fm.ascent() / 2 - fm.descent() / 2;

    // Centred as a whole.
    const QString& numerator = kNumerator;
    const QString& denominator = kDenominator;
    const QString& tail = kTail;
    // The wider of the two parts plus 6 pixels on either side; the bar itself is drawn 4 pixels in
    // from each end.
    const int fracW = std::max(fm.horizontalAdvance(numerator), fm.horizontalAdvance(denominator)) + 12;
    const int rootW = lineH;  // the root sign's own width
    // Must add up the same steps that x takes below, or the formula is no longer centred.
    const int total = fm.horizontalAdvance(lead_) + rootW + fracW + 6 + fm.horizontalAdvance(tail);
    // If the widget is too narrow, drawing starts at the left edge, so the end is cut and not the
    // beginning.
    int x = std::max(0, (width() - total) / 2);

    p.drawText(x, baseline, lead_);
    x += fm.horizontalAdvance(lead_);

    // The root sign: a small tick, the long stroke down and up to the bar.
    const int top = midY - lineH - 2;
    // At a line height of 20 the size hint is 60 high: midY is 30, top 8 and bottom 52, so the
    // root stays inside.
    const int bottom = midY + lineH + 2;
    QPainterPath root;
    root.moveTo(x, midY + 2);
    root.lineTo(x + rootW * 0.25, midY - 2);
    root.lineTo(x + rootW * 0.55, bottom);
    root.lineTo(x + rootW, top);
    root.lineTo(x + rootW + fracW, top);
    p.drawPath(root);
    // The index 4, small, in the root's hook.
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.6);
    p.setFont(small);
    p.drawText(QRect(x - 2, top, static_cast<int>(rootW * 0.5), midY - top - 2),
               Qt::AlignRight | Qt::AlignBottom, QStringLiteral("4"));
    // Back to the full size before the fraction and the tail are drawn.
    p.setFont(font());
    x += rootW;

    // The fraction E³ over k⁵.
    p.drawText(QRect(x, top + 2, fracW, midY - top - 2), Qt::AlignHCenter | Qt::AlignBottom, numerator);
    p.drawLine(x + 4, midY, x + fracW - 4, midY);
    p.drawText(QRect(x, midY + 1, fracW, bottom - midY), Qt::AlignHCenter | Qt::AlignTop, denominator);
    x += fracW + 6;

    p.drawText(x, baseline, tail);
}

// --- the window -------------------------------------------------------------------

void ButtonClosedWindow::closeByButton()
{
    // close() runs closeEvent() before it returns, so the flag is set for just this one call. It
    // is taken back afterwards, so that a later close by another route is refused again.
    byButton_ = true;
    close();
    byButton_ = false;
}

void ButtonClosedWindow::closeEvent(QCloseEvent* e)
{
    // Closing from the keyboard or the window manager is refused. The end of the program must
    // pass, or this window would hold it up.
    if (!byButton_ && !forms().ending()) {
        e->ignore();
        return;
    }
    ui::Window::closeEvent(e);
}

// Creates the page's widgets in German and in page order. parts_ holds everything from top to
// bottom for layOut(), while Blocks holds just the text labels, so that load() can give them their
// English texts. Sizes and positions wait until load().
InfoForm::InfoForm(ui::Forms& forms, Topic topic) : ButtonClosedWindow(forms), topic_(topic)
{
    setFrame(ui::Frame::FixedNoSystem);
    const Page& page = PageOf(topic);
    QWidget* c = client();

    Title = YellowLabel(c);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    Title->setFont(titleFont);
    Title->setAlignment(Qt::AlignCenter);
    Title->setWordWrap(true);
    Title->setText(QString::fromUtf8(page.titleGerman));
    parts_.push_back(Title);

    for (const Block& b : page.blocks) {
        switch (b.part) {
        case Part::Text: {
            QLabel* l = YellowLabel(c);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setText(QString::fromUtf8(b.german));
            Blocks.push_back(l);
            parts_.push_back(l);
            break;
        }
        case Part::PenetrationFormula:
            Formula = new PenetrationFormula(c);
            Formula->setLead(QString::fromUtf8(b.german));
            parts_.push_back(Formula);
            break;
        case Part::MipTable: {
            MipTable = YellowLabel(c);
            // The table is one text in a single label, so its columns line up only if all
            // characters are equally wide.
            QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            mono.setFamily(QStringLiteral("DejaVu Sans Mono"));
            mono.setStyleHint(QFont::Monospace);
            mono.setPointSizeF(font().pointSizeF());
            MipTable->setFont(mono);
            MipTable->setText(QString::fromStdString(MipTableText()));
            parts_.push_back(MipTable);
            break;
        }
        }
    }

    Command1 = new QPushButton(QString::fromUtf8(page.buttonGerman), c);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ButtonClosedWindow::closeByButton);
    setWindowTitle(Title->text());
}

void InfoForm::load()
{
    const Page& page = PageOf(topic_);
    // A page without an English title stays German throughout, even when the program runs in
    // English.
    if (state().IsEnglish && page.titleEnglish) {
        Title->setText(QString::fromUtf8(page.titleEnglish));
        Command1->setText(QString::fromUtf8(page.buttonEnglish));
        // Counts text blocks alone, to match Blocks. In a page of text, formula, text, the last
        // block has Blocks[1], not Blocks[2].
        std::size_t text = 0;
        for (const Block& b : page.blocks) {
            if (b.part == Part::Text)
                Blocks[text++]->setText(QString::fromUtf8(b.english));
            else if (b.part == Part::PenetrationFormula)
                Formula->setLead(QString::fromUtf8(b.english));
        }
        setWindowTitle(Title->text());
    }
    // Comes after the texts, because the heights depend on them, and before the placing, because
    // centring needs the final size.
    layOut();
    if (page.centred) {
        ui::centreOnScreen(this);
    } else {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // Counts from the free area of the screen, so the window does not start under a panel at
        // the top or left. Without a screen it counts from 0, 0.
        const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
        move(origin + QPoint(ui::px(kDesignLeftTwips), ui::px(kDesignTopTwips)));
    }
}

void InfoForm::layOut()
{
    const int width = ui::px(PageOf(topic_).widthTwips);
    int y = kMarginPx;
    for (QWidget* w : parts_) {
        // A block left empty in this language takes no room.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().isEmpty()) {
            l->hide();
            continue;
        }
        w->show();
        // The formula and the table know their own height. The other parts are word-wrapped
        // labels, whose height follows from the width, and that also makes the cast below valid.
        int h = 0;
        if (w == Formula)
            h = Formula->sizeHint().height();
        else if (w == MipTable)
            h = MipTable->sizeHint().height();
        else
            h = static_cast<QLabel*>(w)->heightForWidth(width);
        w->setGeometry(kMarginPx, y, width, h);
        // The title is followed by 12 pixels, the other parts by 6.
        y += h + (w == Title ? 2 * kSpacingPx : kSpacingPx);
    }
    y += kSpacingPx;
    const int buttonW = std::max(kButtonMinWidthPx, Command1->sizeHint().width() + 16);
    const int clientW = width + 2 * kMarginPx;
    // Right-aligned with the blocks. At a width of 400, clientW is 420, and a button 100 wide
    // starts at 310 and ends at 410.
    Command1->setGeometry(clientW - kMarginPx - buttonW, y, buttonW, kButtonHeightPx);
    const int clientH = y + kButtonHeightPx + kMarginPx;
    // The height follows from the content, so a longer text makes a taller window. The frame is
    // added because the outer size is what gets set.
    setOuterSizeTwips(ui::twips(clientW + ui::kFrameWidthPx), ui::twips(clientH + ui::kFrameHeightPx));
}

} // namespace help
