// Chart: the chart program's start. The hub's secret leaves the
// environment before anything else runs.
#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/HubLogin.h"

void QelLinkResources_Chart();

CQELChartApp theApp;

int main(int argc, char** argv)
{
    qel::chart::TakeHubSecret();
    QelLinkResources_Chart();
    return AfxWinMain(argc, argv);
}
