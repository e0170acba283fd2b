#pragma once
// Settings of the build: web page addresses and advert placement ids. Each can be given
// another value when configuring (cmake -DVZ_AGREEMENT_URL=...).

namespace vz::BuildSettings {

#ifndef VZ_AGREEMENT_URL
#define VZ_AGREEMENT_URL "https://www.example.com/vazurur/user-agreement.html"
#endif
#ifndef VZ_PRIVACY_URL_ANDROID
#define VZ_PRIVACY_URL_ANDROID "https://www.example.com/vazurur/privacy-android.html"
#endif
#ifndef VZ_PRIVACY_URL_OTHER
#define VZ_PRIVACY_URL_OTHER "https://www.example.com/vazurur/privacy.html"
#endif

inline constexpr const char* kUserAgreementUrl = VZ_AGREEMENT_URL;
inline constexpr const char* kPrivacyUrlAndroid = VZ_PRIVACY_URL_ANDROID;
inline constexpr const char* kPrivacyUrlOther = VZ_PRIVACY_URL_OTHER;

}  // namespace vz::BuildSettings
