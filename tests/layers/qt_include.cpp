// An engine source that includes Qt: the layer check must refuse it.
#include <QWidget>
